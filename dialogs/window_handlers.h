// The standard services on windows and the mouse: the main window's state, the current
// window's title, place and visibility, the mouse capture, position and cursor, the
// system metrics, and the program's message box.
#pragma once

namespace kova {

struct DialogRuntime;

void op_restore_window(DialogRuntime& rt);
void op_minimize_window(DialogRuntime& rt);
void op_window_title(DialogRuntime& rt);

void fn_is_minimized(DialogRuntime& rt);
void fn_is_maximized(DialogRuntime& rt);
void fn_is_visible(DialogRuntime& rt);
void fn_flash_window(DialogRuntime& rt);
void fn_capture_mouse(DialogRuntime& rt);
void fn_release_mouse(DialogRuntime& rt);
void fn_move_window(DialogRuntime& rt);
void fn_set_mouse_pos(DialogRuntime& rt);
void fn_show_window(DialogRuntime& rt);
void fn_system_metric(DialogRuntime& rt);
void fn_mouse_cursor(DialogRuntime& rt);

void fn_message_box(DialogRuntime& rt);

}  // namespace kova
