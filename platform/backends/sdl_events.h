// Desktop events to our input events, in named steps. What the translation needs of the
// desktop comes in a DesktopView, so that it runs without a display.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/backends/backend.h"

namespace platform {

struct DesktopView {
    int scale = 1;  // desktop pixels per surface pixel
    // Our window of an SDL window id; none for a window that is not ours.
    std::function<HWND(Uint32 window_id)> window_of;
    SDL_Keymod modifiers = KMOD_NONE;  // the keys held as text input arrives
};

// What a window event asks of the desktop window beside its input events.
struct WindowChange {
    HWND window;
    std::optional<ShowState> show;
    bool repaint = false;      // its picture must be shown again
    bool present_now = false;  // at once: the desktop has lost it
};

// Appends the input events of one desktop event to `out`; the change its window needs.
WindowChange translate_event(const SDL_Event& event, const DesktopView& view,
                             std::vector<InputEvent>& out);

}  // namespace platform
