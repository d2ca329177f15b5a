// The statements and functions of program dialogs, program windows and their controls.
#pragma once

namespace kova {

struct DialogRuntime;

void op_dialog_open(DialogRuntime& rt);
void op_window_open(DialogRuntime& rt);
void op_dialog_close(DialogRuntime& rt);
void op_close_window(DialogRuntime& rt);
void op_dialog_wait(DialogRuntime& rt);
// Makes one control of the kind its code byte names in the current output window, replacing
// whatever held that index; unknown kinds skip to the next statement.
void op_control(DialogRuntime& rt);
// A result of 0 destroys slots 0 to 39 of the current output window; otherwise each value on the
// value stack names a slot to destroy.
void op_control_close(DialogRuntime& rt);

void fn_dialog_event(DialogRuntime& rt);
void fn_select_window(DialogRuntime& rt);

void fn_list_add(DialogRuntime& rt);
void fn_combo_add(DialogRuntime& rt);
void fn_list_item(DialogRuntime& rt);
void fn_combo_item(DialogRuntime& rt);
void fn_list_clear(DialogRuntime& rt);
void fn_list_select(DialogRuntime& rt);
void fn_list_delete(DialogRuntime& rt);
void fn_list_directory(DialogRuntime& rt);

void fn_edit_select(DialogRuntime& rt);
void fn_edit_replace(DialogRuntime& rt);
void fn_edit_line_count(DialogRuntime& rt);
void fn_edit_line_length(DialogRuntime& rt);
void fn_edit_line(DialogRuntime& rt);
void fn_edit_undo(DialogRuntime& rt);
void fn_edit_password_char(DialogRuntime& rt);
void fn_edit_caret_line(DialogRuntime& rt);
void fn_edit_line_start(DialogRuntime& rt);
void fn_edit_find(DialogRuntime& rt);
void fn_edit_set_text(DialogRuntime& rt);

void fn_control_focus(DialogRuntime& rt);
void fn_control_enable(DialogRuntime& rt);
void fn_control_move(DialogRuntime& rt);
void fn_control_hit(DialogRuntime& rt);
void fn_control_set_text(DialogRuntime& rt);
void fn_control_set_check(DialogRuntime& rt);

}  // namespace kova
