// The one list of built-in function codes (element class 3 of the expression code).
// Codes 16 and 164, and any code outside 1 to 175, do nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/code_space.h"
#include "devices/handlers.h"
#include "dialogs/handlers.h"
#include "dialogs/menu_handlers.h"
#include "dialogs/open_dialog.h"
#include "dialogs/window_handlers.h"
#include "expressions/expression_code.h"
#include "expressions/handlers.h"
#include "host/handlers.h"
#include "interpreter/handlers.h"
#include "pictures/handlers.h"
#include "runtime/runtime.h"
#include "screen/handlers.h"

namespace kova {

// One row of the built-in function list: the code that names the function in element class 3 of
// the expression code, its name, the handler that runs it, and a short text about its result. The
// rows in kFunctions are brace-initialised in field order, so adding, removing or reordering a
// field means rewriting every row. The fields are a byte, two string views and a handler, so the
// whole table can be constexpr and the static_asserts below can read it during compilation.
struct FunctionInfo {
    // This is the value function_number reads from a row, so it is what function_code returns for
    // a name and what find_function compares against. The rows run upward from 1 to 175, and 16
    // and 164 are left out. No two rows may share a code, and the duplicate check below stops the
    // build if they do. The type holds 0 to 255, so codes above 175 fit in the field, but the
    // header comment's range would then no longer describe the list. For example, the row {17,
    // "FN_INSTR", ...} makes 17 the byte for the position-search function.
    std::uint8_t code;
    // The spelling that function_code looks up. It is written exactly like the FN_ constant for
    // the same function, which lets the check below set FN_CHR against function_code("FN_CHR").
    // Because an unknown name does not compile, renaming a row turns every function_code call that
    // still uses the old spelling into a build error rather than a wrong code at run time. The
    // spelling does not have to match the handler's name: the FN_TAB row uses fn_output_tab.
    std::string_view name;
    // Every row in kFunctions fills this with call instantiated for its own fn_ function, so no
    // listed code is in the nullptr state. That state matters only for a row added before its
    // handler exists. A caller that gets a row back from find_function still has to test this
    // field before calling it.
    FunctionHandler handler;  // nullptr: not built yet, the code does nothing
    // Free text about what the function gives back or does, meant for someone reading the list. No
    // lookup or check in this file reads it, so editing it changes neither function_code nor
    // find_function.
    std::string_view effect;
};

// clang-format off
inline constexpr FunctionInfo kFunctions[] = {
    {1,   "FN_MID",                  call<fn_mid>,            "part of s"},
    {2,   "FN_LEFT",                 call<fn_left>,           "the first count characters of s"},
    {3,   "FN_RIGHT",                call<fn_right>,          "the last count characters"},
    {4,   "FN_CHR",                  call<fn_chr>,            "new string of length 1: the byte low 8 bits of trunc(code)"},
    {5,   "FN_SPACE",                call<fn_space>,          "new string of trunc(count) spaces"},
    {6,   "FN_ASC",                  call<fn_asc>,            "first byte of s, 0 to 255 (0 for an empty string)"},
    {7,   "FN_SIN",                  call<fn_sin>,            "sine (radians)"},
    {8,   "FN_COS",                  call<fn_cos>,            "cosine"},
    {9,   "FN_TAN",                  call<fn_tan>,            "tangent"},
    {10,  "FN_ABS",                  call<fn_abs>,            "absolute value (the sign bit cleared)"},
    {11,  "FN_ATN",                  call<fn_atn>,            "arc tangent, in radians"},
    {12,  "FN_INT",                  call<fn_int>,            "the largest whole number not greater than x (floor)"},
    {13,  "FN_CEIL",                 call<fn_ceil>,           "the smallest whole number not less than x"},
    {14,  "FN_EOF",                  call<fn_eof>,            "-1 at end of file, else 0"},
    {15,  "FN_EXP",                  call<fn_exp>,            "e to the power x"},
    {17,  "FN_INSTR",                call<fn_instr>,          "position of sought in searched"},
    {18,  "FN_FIX",                  call<fn_fix>,            "trunc(x) reduced to a signed 16-bit integer: 3.7 gives 3"},
    {19,  "FN_LCASE",                call<fn_lcase>,          "s with the ASCII capitals made small, up to its first 0 byte"},
    {20,  "FN_UCASE",                call<fn_ucase>,          "s with the ASCII small letters made capitals, up to its first 0 byte"},
    {21,  "FN_LEN",                  call<fn_len>,            "length of s"},
    {22,  "FN_LOC",                  call<fn_loc>,            "mode 'R': last record number"},
    {23,  "FN_LOF",                  call<fn_lof>,            "length of the file in bytes"},
    {24,  "FN_LOG",                  call<fn_log>,            "natural logarithm"},
    {25,  "FN_LOG10",                call<fn_log10>,          "logarithm to base 10"},
    {26,  "FN_POS",                  call<fn_pos>,            "column of the TextCursor"},
    {27,  "FN_RND",                  call<fn_rnd>,            "the argument is ignored"},
    {28,  "FN_SGN",                  call<fn_sgn>,            "-1, 0 or 1 by the sign of x"},
    {29,  "FN_SQR",                  call<fn_sqr>,            "square root"},
    {30,  "FN_STR",                  call<fn_str>,            "new string: x formatted as the standard library's printf with \"% g\""},
    {31,  "FN_STRING",               call<fn_string>,         "new string of trunc(count) bytes, each the low 8 bits of trunc(code)"},
    {32,  "FN_VAL",                  call<fn_val>,            "the number read from s by the standard library's atof"},
    {33,  "FN_DATE",                 call<fn_date>,           "new string of 8 characters: month/day/year"},
    {34,  "FN_TIME",                 call<fn_time>,           "new string of 8 characters: hours"},
    {35,  "FN_MESSAGE_BOX",          call<fn_message_box>,    "button number chosen (replaces the style)"},
    {36,  "FN_CSRLIN",               call<fn_csrlin>,         "row of the TextCursor"},
    {37,  "FN_CVI",                  call<fn_cvi>,            "the first 2 bytes of s as a signed 16-bit integer (little-endian)"},
    {38,  "FN_CVL",                  call<fn_cvl>,            "the first 4 bytes as a signed 32-bit integer"},
    {39,  "FN_CVS",                  call<fn_cvs>,            "the first 4 bytes as an IEEE single"},
    {40,  "FN_CVD",                  call<fn_cvd>,            "the first 8 bytes as an IEEE double"},
    {41,  "FN_MKI",                  call<fn_mki>,            "new 2-byte string: the low 16 bits of trunc(x), little-endian"},
    {42,  "FN_MKL",                  call<fn_mkl>,            "new 4-byte string: the low 32 bits of trunc(x), little-endian"},
    {43,  "FN_MKS",                  call<fn_mks>,            "new 4-byte string: x rounded to an IEEE single"},
    {44,  "FN_MKD",                  call<fn_mkd>,            "new 8-byte string: x as an IEEE double"},
    {45,  "FN_TAB",                  call<fn_output_tab>,     "new string of spaces"},
    {46,  "FN_IS_MINIMIZED",         call<fn_is_minimized>,   "IsIconic(main window): non-zero when minimized (new)"},
    {47,  "FN_IS_MAXIMIZED",         call<fn_is_maximized>,   "IsZoomed(main window): non-zero when maximized (new)"},
    {48,  "FN_IS_VISIBLE",           call<fn_is_visible>,     "IsWindowVisible(main window) (new)"},
    {49,  "FN_FLASH_WINDOW",         call<fn_flash_window>,   "FlashWindow(current window"},
    {50,  "FN_FRE",                  call<fn_fre>,            "free string space, or a new StringPool size; replaces n"},
    {51,  "FN_CAPTURE_MOUSE",        call<fn_capture_mouse>,  "SetCapture(main window); 0 (new)"},
    {52,  "FN_RELEASE_MOUSE",        call<fn_release_mouse>,  "ReleaseCapture(); 0 (new)"},
    {53,  "FN_HEX",                  call<fn_hex>,            "new string: the low 16 bits of trunc(x) in hexadecimal"},
    {54,  "FN_OCT",                  call<fn_oct>,            "new string: the low 16 bits of trunc(x) in octal (\"%o\")"},
    {55,  "FN_ENVIRON",              call<fn_environ>,        "the value of the environment variable name"},
    {56,  "FN_ERL",                  call<fn_erl>,            "CurrentLine"},
    {57,  "FN_ERR",                  call<fn_err>,            "ErrorCode"},
    {58,  "FN_SCREEN",               call<fn_screen>,         "the character code at that 1-based cell of the TextBuffer"},
    {59,  "FN_MOVE_WINDOW",          call<fn_move_window>,    "MoveWindow(current window, x, y, width, height, repaint)"},
    {60,  "FN_WINDOW_TOP",           call<fn_window_top>,     "top edge, in screen coordinates, of the window rectangle recorded last"},
    {61,  "FN_WINDOW_LEFT",          call<fn_window_left>,    "left edge of that rectangle"},
    {62,  "FN_CLIENT_HEIGHT",        call<fn_client_height>,  "bottom edge of the client rectangle recorded last"},
    {63,  "FN_CLIENT_WIDTH",         call<fn_client_width>,   "right edge of that rectangle (its width)"},
    {64,  "FN_MOUSE_X",              call<fn_mouse_x>,        "x of the mouse cursor in the client area of the current program window"},
    {65,  "FN_MOUSE_Y",              call<fn_mouse_y>,        "y of the mouse in the current window's client area, 0 when above it"},
    {66,  "FN_MOUSE_CLICK",          call<fn_mouse_click>,    "65535 after a left-button press"},
    {67,  "FN_ROW_TO_Y",             call<fn_row_to_y>,       "(r - 1) * the height of the system-font cell, in pixels"},
    {68,  "FN_COLUMN_TO_X",          call<fn_column_to_x>,    "(c - 1) * the width of the text screen's cell, in pixels"},
    {69,  "FN_LIST_ADD",             call<fn_list_add>,       "LB_ADDSTRING"},
    {70,  "FN_OPEN_DIALOG",          call<fn_open_dialog>,    "string: the chosen file name, empty after Cancel (replaces the three)"},
    {71,  "FN_INKEY",                call<fn_inkey>,          "new string: LastKey"},
    {72,  "FN_TIMER",                call<fn_timer>,          "milliseconds since Windows started (GetCurrentTime, unsigned 32-bit)"},
    {73,  "FN_COMMAND",              call<fn_command>,        "new string: a copy of the ArgumentString"},
    {74,  "FN_LIST_ITEM",            call<fn_list_item>,      "the text of item n"},
    {75,  "FN_COMBO_ITEM",           call<fn_combo_item>,     "the text of item n of a combo box (CB_GETLBTEXT)"},
    {76,  "FN_COMBO_ADD",            call<fn_combo_add>,      "CB_ADDSTRING; the message's result"},
    {77,  "FN_CLIPBOARD_TEXT",       call<fn_clipboard_text>, "string: the clipboard's text, empty when there is none"},
    {78,  "FN_SET_CLIPBOARD",        call<fn_set_clipboard>,  "-1 done, 0 no memory"},
    {79,  "FN_CLIPBOARD_SIZE",       call<fn_clipboard_size>, "size in bytes of the clipboard's text block, 0 when there is none"},
    {80,  "FN_EDIT_SELECT",          call<fn_edit_select>,    "SetFocus to the control"},
    {81,  "FN_EDIT_REPLACE",         call<fn_edit_replace>,   "EM_REPLACESEL with the text; 0"},
    {82,  "FN_FILE_ACCESS",          call<fn_file_access>,    "-1 when the file allows that access, else 0 (replaces the number)"},
    {83,  "FN_EDIT_LINE_COUNT",      call<fn_edit_line_count>, "EM_GETLINECOUNT"},
    {84,  "FN_EDIT_LINE_LENGTH",     call<fn_edit_line_length>, "EM_LINELENGTH with character position n - 1"},
    {85,  "FN_EDIT_LINE",            call<fn_edit_line>,      "line n - 1 read with EM_GETLINE into a buffer whose first word is 255"},
    {86,  "FN_EDIT_UNDO",            call<fn_edit_undo>,      "EM_UNDO; its result"},
    {87,  "FN_EDIT_PASSWORD_CHAR",   call<fn_edit_password_char>, "EM_SETPASSWORDCHAR; -1"},
    {88,  "FN_CONTROL_FOCUS",        call<fn_control_focus>,  "SetFocus; -1"},
    {89,  "FN_MENU_ITEM_TEXT",       call<fn_menu_item_text>, "ModifyMenu(bar"},
    {90,  "FN_MENU_REMOVE",          call<fn_menu_remove>,    "DeleteMenu(bar, m - 1, MF_BYPOSITION with MF_POPUP), then DrawMenuBar"},
    {91,  "FN_MENU_ITEM_DELETE",     call<fn_menu_item_delete>, "DeleteMenu(bar, m * 100 + k, MF_BYCOMMAND); the call's result"},
    {92,  "FN_FONT_COUNT",           call<fn_font_count>,     "number of font faces found at start-up (at most 10,)"},
    {93,  "FN_FONT_SIZE_COUNT",      call<fn_font_size_count>, "number of sizes found for face f (1-based; at most 20); replaces f"},
    {94,  "FN_FONT_SIZE",            call<fn_font_size>,      "height of size k (1-based) of face f; replaces f"},
    {95,  "FN_FONT_NAME",            call<fn_font_name>,      "new string: the face name of face f (1-based, at most 31 characters)"},
    {96,  "FN_FONT_CURRENT",         call<fn_font_current>,   "index of the current font face as the font statement stored it"},
    {97,  "FN_DRAW_TEXT",            call<fn_draw_text>,      "draws the string at pixel (x, y) of the current window"},
    {98,  "FN_FILE_COPY",            call<fn_file_copy>,      "pushed: 0 copied"},
    {99,  "FN_LOW_WORD",             call<fn_low_word>,       "low 16 bits of trunc(x), unsigned (0 to 65535)"},
    {100, "FN_HIGH_WORD",            call<fn_high_word>,      "bits 16 to 31 of trunc(x), unsigned"},
    {101, "FN_TEXT_EXTENT",          call<fn_text_extent>,    "the text extent of the string in the TextFont"},
    {102, "FN_DISPLAY_LIST",         call<fn_display_list>,   "new string: a copy of the bytes of the current program window's"},
    {103, "FN_SET_DRAWING",          call<fn_set_drawing>,    "pushed: -1 done, 0 no memory"},
    {104, "FN_LOAD_BITMAP",          call<fn_load_bitmap>,    "-1 loaded, 0 failed"},
    {105, "FN_DRAW_BITMAP",          call<fn_draw_bitmap>,    "the first argument unchanged"},
    {106, "FN_DELETE_BITMAP",        call<fn_delete_bitmap>,  "delete a bitmap slot"},
    {107, "FN_DISK_FREE",            call<fn_disk_free>,      "free space in units of 1024 bytes (replaces the argument)"},
    {108, "FN_FILE_SEEK",            call<fn_file_seek>,      "-1 when the position was set, 0 otherwise"},
    {109, "FN_FILE_READ",            call<fn_file_read>,      "a string (both numbers removed)"},
    {110, "FN_FILE_WRITE",           call<fn_file_write>,     "-1 when written, 0 otherwise"},
    {111, "FN_FILE_POS",             call<fn_file_pos>,       "current byte position, 0 when not open"},
    {112, "FN_EDIT_SET_TEXT",        call<fn_edit_set_text>,  "replaces the text of a bound edit control and of its variable with"},
    {113, "FN_SET_MOUSE_POS",        call<fn_set_mouse_pos>,  "moves the mouse to client point (x, y) of the current window"},
    {114, "FN_PRINTER_LINES",        call<fn_printer_lines>,  "number of text lines that fit on a printed page"},
    {115, "FN_OPEN_SOUND",           call<fn_open_sound>,     "number of voices, or the driver's negative error value"},
    {116, "FN_CLOSE_SOUND",          call<fn_close_sound>,    "no meaning"},
    {117, "FN_START_SOUND",          call<fn_start_sound>,    "driver result"},
    {118, "FN_STOP_SOUND",           call<fn_stop_sound>,     "driver result"},
    {119, "FN_VOICE_NOTE",           call<fn_voice_note>,     "0 or the driver's error value"},
    {120, "FN_VOICE_QUEUE_SIZE",     call<fn_voice_queue_size>, "0 or the driver's error value"},
    {121, "FN_VOICE_ACCENT",         call<fn_voice_accent>,   "0 or the driver's error value"},
    {122, "FN_VOICE_SOUND",          call<fn_voice_sound>,    "0 or the driver's error value"},
    {123, "FN_DIALOG_EVENT",         call<fn_dialog_event>,   "pushes EventSource, then sets it to 0"},
    {124, "FN_COUNT_VOICE_NOTES",    call<fn_count_voice_notes>, "notes in the queue"},
    {125, "FN_WAIT_SOUND",           call<fn_wait_sound>,     "0 when the wait succeeded, -1 when the driver reported an error"},
    {126, "FN_COM_OPEN",             call<fn_com_open>,       "0 when open and configured"},
    {127, "FN_COM_CLOSE",            call<fn_com_close>,      "CloseComm's result (0 = closed)"},
    {128, "FN_COM_READ",             call<fn_com_read>,       "a string with every byte that was waiting (the number is removed)"},
    {129, "FN_COM_WRITE",            call<fn_com_write>,      "0 when WriteComm reported bytes written"},
    {130, "FN_COM_WAITING",          call<fn_com_waiting>,    "bytes in the receive queue (unsigned)"},
    {131, "FN_SHOW_WINDOW",          call<fn_show_window>,    "ShowWindow(current window"},
    {132, "FN_CONTROL_ENABLE",       call<fn_control_enable>, "EnableWindow(control, flag); 0"},
    {133, "FN_LIST_CLEAR",           call<fn_list_clear>,     "list box: LB_RESETCONTENT"},
    {134, "FN_LIST_SELECT",          call<fn_list_select>,    "list box LB_SETCURSEL, combo box CB_SETCURSEL, item n - 1; -1"},
    {135, "FN_LIST_DELETE",          call<fn_list_delete>,    "list box LB_DELETESTRING, combo box CB_DELETESTRING, item n - 1; -1"},
    {136, "FN_LIST_DIRECTORY",       call<fn_list_directory>, "list box: DlgDirList"},
    {137, "FN_BIN",                  call<fn_bin>,            "string of binary digits (both numbers removed)"},
    {138, "FN_BIN_VALUE",            call<fn_bin_value>,      "the value"},
    {139, "FN_KEY_SEARCH",           call<fn_key_search>,     "value of the found record, or minus the insertion position, or 0"},
    {140, "FN_KEY_INSERT",           call<fn_key_insert>,     "-1 inserted, 0 failed"},
    {141, "FN_KEY_DELETE",           call<fn_key_delete>,     "-1 deleted, negative code on failure"},
    {142, "FN_KEY_FIND_VALUE",       call<fn_key_find_value>, "number of the first record whose value matches, 0, or a negative code"},
    {143, "FN_RTRIM",                call<fn_rtrim>,          "the same string without trailing blanks"},
    {144, "FN_LTRIM",                call<fn_ltrim>,          "the same string without leading blanks"},
    {145, "FN_KEY_SCAN",             call<fn_key_scan>,       "number of the first record with the key, or 0"},
    {146, "FN_SYSTEM_METRIC",        call<fn_system_metric>,  "GetSystemMetrics(index) as a signed 16-bit value (replaces it)"},
    {147, "FN_RESET_TEXT_METRICS",   call<fn_reset_text_metrics>, "-1; re-reads TextColor and BackColor from a fresh device context"},
    {148, "FN_SPRITE_BITMAP",        call<fn_sprite_bitmap>,  "the sprite number"},
    {149, "FN_MOVE_SPRITE",          call<fn_move_sprite>,    "move a sprite to x, y"},
    {150, "FN_WRITE_PROFILE",        call<fn_write_profile>,  "WriteProfileString's result (0 = failed)"},
    {151, "FN_READ_PROFILE",         call<fn_read_profile>,   "string: the value, at most 249 characters"},
    {152, "FN_WINDOWS_DIR",          call<fn_windows_dir>,    "string: the Windows directory, at most 199 characters"},
    {153, "FN_EXIT_WINDOWS",         call<fn_exit_windows>,   "ExitWindows' result (0 when an application refused)"},
    {154, "FN_STRETCH_BITMAP",       call<fn_stretch_bitmap>, "the first argument unchanged"},
    {155, "FN_SPRITE_HIT",           call<fn_sprite_hit>,     "see below"},
    {156, "FN_MOUSE_BUTTON",         call<fn_mouse_button>,   "65535 (the 16-bit -1 read as unsigned"},
    {157, "FN_READ_BITMAP",          call<fn_read_bitmap>,    "-1 read, 0 failed"},
    {158, "FN_WRITE_BITMAP",         call<fn_write_bitmap>,   "number of bytes written (16-bit signed), 0 failed"},
    {159, "FN_SELECT_WINDOW",        call<fn_select_window>,  "selects the current output window t = n + 5"},
    {160, "FN_LOCK_RECORDS",         call<fn_lock_records>,   "-1 when locked, 0 otherwise"},
    {161, "FN_UNLOCK_RECORDS",       call<fn_unlock_records>, "-1 when unlocked, 0 otherwise"},
    {162, "FN_LOCK_BYTES",           call<fn_lock_bytes>,     "-1 on success, 0 otherwise"},
    {163, "FN_MOUSE_CURSOR",         call<fn_mouse_cursor>,   "sets the mouse cursor shape n (table above); 0 (replaces it)"},
    {165, "FN_REVERSE",              call<fn_reverse>,        "s with its bytes in reverse order"},
    {166, "FN_RUN_PROGRAM",          call<fn_run_program>,    "WinExec's result, unsigned (32 or more: started"},
    {167, "FN_EDIT_CARET_LINE",      call<fn_edit_caret_line>, "c = EM_LINEINDEX(-1) (start of the caret's line)"},
    {168, "FN_SET_ICON_PICTURE",     call<fn_set_icon_picture>, "pushed: -1 accepted, 0 no such file"},
    {169, "FN_CONTROL_MOVE",         call<fn_control_move>,   "moves the control; right * 65536 + bottom of the new position"},
    {170, "FN_READ_LINE",            call<fn_read_line>,      "a string: the next line of the file (the number is removed)"},
    {171, "FN_EDIT_LINE_START",      call<fn_edit_line_start>, "EM_LINEINDEX(line): character position of the start of that line"},
    {172, "FN_CONTROL_HIT",          call<fn_control_hit>,    "-1 if the client point (x, y) lies in the control's rectangle, else 0"},
    {173, "FN_CONTROL_SET_TEXT",     call<fn_control_set_text>, "SetWindowText; 1"},
    {174, "FN_EDIT_FIND",            call<fn_edit_find>,      "position (from 1) of the first occurrence of the pattern at or"},
    {175, "FN_CONTROL_SET_CHECK",    call<fn_control_set_check>, "BM_SETCHECK(v)"},
};
// clang-format on

inline constexpr auto function_number = [](const FunctionInfo& row) { return row.code; };

// The code of a named function; an unknown name does not compile.
consteval std::uint8_t function_code(std::string_view name) {
    // Hands number_named three things: the whole table, the accessor that reads each row's code,
    // and the name. Because the function is consteval, every call is evaluated during compilation.
    // A misspelt or removed name therefore becomes a build error where it is used, not a value
    // chosen at run time. For example, function_code("FN_LEFT") yields 2, the code in the row
    // named FN_LEFT.
    return number_named(kFunctions, function_number, name);
}

// The build stops with this message when each_number_once rejects kFunctions read through
// function_number. A code therefore selects at most one row. For example, giving a new row code 17
// while FN_INSTR keeps 17 fails here.
static_assert(each_number_once(kFunctions, function_number),
              "a function code appears twice in the list");
// Ties the expression code's FN_ constants for five number-to-string functions to the rows they
// name. By the table those values are 4 for FN_CHR, 5 for FN_SPACE, 30 for FN_STR, 53 for FN_HEX
// and 54 for FN_OCT. Changing a row's code without changing the matching constant, or the other
// way round, stops the build here.
static_assert(FN_CHR == function_code("FN_CHR") && FN_SPACE == function_code("FN_SPACE") &&
                  FN_STR == function_code("FN_STR") && FN_HEX == function_code("FN_HEX") &&
                  FN_OCT == function_code("FN_OCT"),
              "a string-of-number function differs from its row");

// Maps a code read from element class 3 to its row of kFunctions. Being constexpr, it can run in
// constant expressions as well as at run time. No row exists for 0, 16, 164 or any code from 176
// to 255, so those are the codes it cannot find. The result points to a const row, so callers can
// read it but not change it.
constexpr const FunctionInfo* find_function(std::uint8_t code) {
    // Asks row_numbered for the row whose code, read through the same function_number accessor
    // that function_code uses, equals the given code. This way both lookups agree on what a row's
    // code is.
    return row_numbered(kFunctions, function_number, code);
}

}  // namespace kova
