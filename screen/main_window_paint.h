// WM_PAINT of the main window: the text rows first, so that graphics cover text.
#pragma once

namespace kova {

struct ScreenRuntime;

void paint_main_window(ScreenRuntime& rt);

}  // namespace kova
