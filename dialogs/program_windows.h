// Program dialogs and program windows: the rows of the window table, the dialog
// procedure USER that serves them all, and what the main window passes on to them.
#pragma once

#include "platform/types.h"

namespace kova {

struct DialogRuntime;

// The template "USER": an empty dialog with a caption, a system menu and a modal frame.
void register_user_template(DialogRuntime& rt);

// CMD_MODAL_DIALOG of the main window: runs the dialog the opening statement asked for
// until it is closed, then resumes the program.
void run_modal_dialog(DialogRuntime& rt);

// WM_CTLCOLOR of the main window or a program dialog: the colours of the control's row.
platform::LRESULT on_control_color(DialogRuntime& rt, platform::HWND parent,
                                   platform::WPARAM wParam, platform::LPARAM lParam);

// RUN, CHAIN and the end of the program: every dialog and program window closes, with
// their controls and brushes; the main window's controls go too.
void close_all_windows(DialogRuntime& rt);

// Makes the window current and reads its rectangles for the window functions.
void make_current(DialogRuntime& rt, int window);

}  // namespace kova
