/*
 * Maps output window numbers to window handles and back, and runs drawing code on the current
 * window's device context. Number 0 is always the main window; the others come from the Handles
 * table.
 */
#include "screen/output_window.h"

#include "screen/screen_runtime.h"

namespace kova {

int current_output_window(const ScreenRuntime& rt) {
    const int window = rt.output_windows.Current;
    // A Current outside the table falls back to the main window.
    return window >= 0 && window < kOutputWindows ? window : 0;
}

platform::HWND current_window_handle(const ScreenRuntime& rt) {
    return output_window_handle(rt, current_output_window(rt));
}

platform::HWND output_window_handle(const ScreenRuntime& rt, int window) {
    if (window == 0) return rt.host.MainWindow;
    if (window < 0 || window >= kOutputWindows) return {};
    return rt.output_windows.Handles[static_cast<std::size_t>(window)];
}

int output_window_index(const ScreenRuntime& rt, platform::HWND hwnd) {
    for (int window = 0; window < kOutputWindows; ++window) {
        if (hwnd && output_window_handle(rt, window) == hwnd) return window;
    }
    return -1;
}

void in_current_window(ScreenRuntime& rt, const std::function<void(platform::HDC)>& draw) {
    platform::WindowManager& user = rt.platform.user();
    const platform::HWND window = current_window_handle(rt);
    const platform::HDC hdc = user.GetDC(window);
    // Without a DC the drawing is skipped and nothing is released.
    if (!hdc) return;
    draw(hdc);
    user.ReleaseDC(window, hdc);
}

}  // namespace kova
