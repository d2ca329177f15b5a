/*
 * Paints output windows: RepaintWindow draws the main window's text, then replays the painted
 * window's display list, then the sprites hook, and EraseWindowBackground fills the client area
 * with the colour stored for that window, which CLS sets. The replay runs with Current switched to
 * the painted window and restores it afterwards.
 */
#include "screen/window_repaint.h"

#include "screen/display_list.h"
#include "screen/fonts.h"
#include "screen/output_window.h"
#include "screen/screen_runtime.h"
#include "screen/text_screen.h"

namespace kova {

using namespace platform;

void RepaintWindow(ScreenRuntime& rt, HWND hwnd, int window) {
    WindowManager& user = rt.platform.user();
    const bool known = window >= 0 && window < kOutputWindows;
    // A flood fill depends on everything drawn before it: no part of it can be redrawn
    // alone.
    if (known && rt.display_lists.FloodFillFlag) user.InvalidateRect(hwnd, nullptr, 1);
    PAINTSTRUCT paint;
    const HDC hdc = user.BeginPaint(hwnd, paint);
    if (hdc && known) {
        if (window == 0) RepaintText(rt, hdc, paint.rcPaint);
        OutputWindowState& windows = rt.output_windows;
        const int current = windows.Current;
        // Current is switched so current_display_list reads this window's list, and is put back
        // after, so later drawing statements keep their own target.
        windows.Current = window;
        if (current_display_list(rt).used != 0) {
            // The replay may select other fonts; the saved selection is restored and selected
            // again afterwards.
            SaveFontSelection(rt);
            ReplayDisplayList(rt, hdc);
            RestoreFontSelection(rt);
            select_fonts(rt, rt.fonts.Selection);
        }
        windows.Current = current;
        if (window == 0 && rt.paint_hooks.draw_sprites) rt.paint_hooks.draw_sprites(rt, hdc);
    }
    user.EndPaint(hwnd, paint);
}

LRESULT EraseWindowBackground(ScreenRuntime& rt, int window, HDC hdc) {
    Gdi& gdi = rt.platform.gdi();
    RECT client;
    rt.platform.user().GetClientRect(output_window_handle(rt, window), client);
    // at() checks the index, so one outside the table, such as -1, throws std::out_of_range.
    const COLORREF background = rt.screen.WindowBackColor.at(static_cast<std::size_t>(window));
    const HBRUSH brush = gdi.CreateSolidBrush(background);
    gdi.FillRect(hdc, client, brush);
    gdi.DeleteObject(brush);
    return 1;
}

}  // namespace kova
