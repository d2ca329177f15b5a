// WM_PAINT of the main window: the text rows first, so that graphics cover text.
#pragma once

namespace kova {

struct Runtime;

void paint_main_window(Runtime& rt);

}  // namespace kova
