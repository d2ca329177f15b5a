// The repaint of an output window: the main window's text first, then the window's
// display list, so that drawings cover text as they did when drawn.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace kova {

struct ScreenRuntime;

// What the layers above the screen draw in its repaints: the bitmap of an M record, and
// the main window's sprites, last.
struct PaintHooks {
    void (*draw_bitmap)(ScreenRuntime& rt, platform::HDC hdc, int x, int y, long slot) = nullptr;
    void (*draw_sprites)(ScreenRuntime& rt, platform::HDC hdc) = nullptr;
};

// WM_PAINT of `hwnd`, output window `window` (0 the main window, 1 to 10 program
// windows); a window missing from the window table (index -1) only erases.
void RepaintWindow(ScreenRuntime& rt, platform::HWND hwnd, int window);
// WM_ERASEBKGND: the window's background over its client area; reports it erased.
platform::LRESULT EraseWindowBackground(ScreenRuntime& rt, int window, platform::HDC hdc);
// Draws the current window's list into `hdc`, beginning in the font the list started in.
void ReplayDisplayList(ScreenRuntime& rt, platform::HDC hdc);

}  // namespace kova
