/*
 * Redraws the main window's text rows in answer to a paint, between BeginPaint and EndPaint.
 */
#include "screen/main_window_paint.h"

#include "screen/screen_runtime.h"
#include "screen/text_screen.h"

namespace kova {

void paint_main_window(ScreenRuntime& rt) {
    platform::WindowManager& user = rt.platform.user();
    platform::PAINTSTRUCT paint;
    const platform::HDC hdc = user.BeginPaint(rt.host.MainWindow, paint);
    if (hdc) RepaintText(rt, hdc);
    // EndPaint runs even when no DC was given.
    user.EndPaint(rt.host.MainWindow, paint);
}

}  // namespace kova
