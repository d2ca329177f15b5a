// The output windows drawing statements draw into: index 0 is the main window, 1 to 10
// the program dialogs and windows, whose handles the dialogs enter here while they are
// open.
#pragma once

#include <array>
#include <functional>

#include "platform/gdi/gdi_types.h"
#include "screen/text_screen.h"

namespace kova {

struct ScreenRuntime;

struct OutputWindowState {
    int Current = 0;  // the current output window index
    // Entry 0 stays empty: the main window's handle is the host's.
    std::array<platform::HWND, kOutputWindows> Handles{};
};

int current_output_window(const ScreenRuntime& rt);
// The window of the current output window.
platform::HWND current_window_handle(const ScreenRuntime& rt);
// The window of an output window index; none for a closed or unknown one.
platform::HWND output_window_handle(const ScreenRuntime& rt, int window);
// The index of a window; -1 for one that is no output window.
int output_window_index(const ScreenRuntime& rt, platform::HWND hwnd);
// Runs `draw` with a fresh device context of the current output window; nothing when the
// window has none.
void in_current_window(ScreenRuntime& rt, const std::function<void(platform::HDC)>& draw);

}  // namespace kova
