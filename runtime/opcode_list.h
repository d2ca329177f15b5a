// The one list of statement opcodes. The dispatch table, the names kasm and traces print
// and the operand layouts kasm reads and writes are all derived from it.
//
// Operand layout notation (after the opcode byte):
//   b  a byte              w  a u16 number           j  a u16 CodeBlock offset (jump target)
//   e  an expression and its terminating 0 byte       v  a VariableReference
//   t  a TypeCode byte and a u16 VariableBlock offset
//   a  an element TypeCode byte, a u16 base offset, a dimension count n and n u16 dimension words
//   n  a byte count n and n jump targets
//   *XX(...)  zero or more groups, each led by the marker byte XX (hex)
//   +XX(...)  one or more such groups       ?XX(...)  an optional such group
//   %(XX:...|YY:...)  chosen by the next byte, which belongs to the operands; any other
//                     byte value ends the operands and is not consumed
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/code_space.h"
#include "core/neighbour_opcodes.h"
#include "devices/handlers.h"
#include "dialogs/handlers.h"
#include "dialogs/menu_handlers.h"
#include "dialogs/window_handlers.h"
#include "expressions/handlers.h"
#include "host/handlers.h"
#include "interpreter/handlers.h"
#include "runtime/runtime.h"
#include "screen/handlers.h"

namespace kova {

// One row per statement opcode: its byte, its name, its handler, its operand layout and a short
// text. The header says the dispatch table, the printed names and the operand layouts are all
// derived from these rows, so one edit here changes all of them together. The rows are
// brace-initialised in field order.
struct OpcodeInfo {
    // The byte that leads a statement. The rows are listed in ascending order, but the numbers
    // leave gaps: 0, 6 to 15, 18 to 28 and 255 among them. A number may appear only once, which
    // the duplicate check below enforces.
    std::uint8_t number;
    // Spelled exactly like the opcode's constant, for example "OP_GOTO". opcode() matches on it
    // during compilation, and the header says it is the text kasm and traces print.
    std::string_view name;
    // Every row listed supplies call instantiated for its op_ function, so no opcode here falls
    // into the nullptr case.
    OpcodeHandler handler;  // nullptr: not built yet, runs as an unknown instruction
    // Read it with the header's notation. "e j" for OP_JUMP_IF_TRUE is an expression with its 0
    // byte, then a u16 jump target. "e *45(e)" for OP_PRINT_USING is an expression followed by any
    // number of groups, each the byte 0x45 and another expression. "b e +21(e v) b" for OP_FIELD
    // is a byte, an expression, at least one group of 0x21 with an expression and a variable
    // reference, then a final byte. In OP_CONTROL, a next byte of 0x45 selects a byte and two
    // expressions. In OP_FUNCTION, the choices 03 and 05 take nothing more, and any byte other
    // than 01 to 05 ends the operands without being read. An empty layout means the opcode byte
    // stands alone.
    std::string_view layout;
    // Free text for readers of the list. opcode(), find_opcode and the checks below do not read
    // it, so editing it changes no number or lookup.
    std::string_view effect;
};

// clang-format off
inline constexpr OpcodeInfo kOpcodes[] = {
    {1,   "OP_STATEMENT",        call<op_statement>,              "w w",     "statement header: next-statement offset, line number"},
    {2,   "OP_RESUME",           call<op_resume>,                 "j",       "leave the error handler: 0xFFFF next, 0 retry, else target"},
    {3,   "OP_ON_ERROR",         call<op_on_error>,               "j",       "set the error handler, 0 = none"},
    {4,   "OP_ON_GOTO",          call<op_on_goto>,                "e n",     "computed jump"},
    {5,   "OP_ON_GOSUB",         call<op_on_gosub>,               "e n",     "computed GOSUB"},
    {16,  "OP_RESTORE_WINDOW",   call<op_restore_window>,         "",        "restore the minimised main window"},
    {17,  "OP_MINIMIZE_WINDOW",  call<op_minimize_window>,        "",        "minimise the main window"},
    {29,  "OP_CHAIN_COMMON",     call<op_chain_common>,           "e w",     "load another program keeping variables"},
    {31,  "OP_LINE",             call<op_line>,                   "e",       "draw a line or box"},
    {32,  "OP_DIALOG_WAIT",      call<op_dialog_wait>,            "",        "wait for a dialog event"},
    {33,  "OP_KILL",             call<op_kill>,                   "e",       "delete files"},
    {34,  "OP_INCREMENT",        call<op_increment>,              "t",       "add 1 to a numeric variable"},
    {36,  "OP_SET_TIME",         call<op_set_time>,               "e",       "set the system time"},
    {38,  "OP_LINE_INPUT_FILE",  call<op_line_input_file>,        "v",       "read a line of a file into a string"},
    {42,  "OP_RUN",              call<op_run>,                    "e",       "restart, or load another program"},
    {43,  "OP_GET",              call<op_get>,                    "e e",     "read a record"},
    {45,  "OP_PUT",              call<op_put>,                    "e e",     "write a record"},
    {46,  "OP_ZERO_FILL",        call<op_zero_fill>,              "w w",     "zero a range of the VariableBlock"},
    {48,  "OP_MENU_REDRAW",      call<op_menu_redraw>,           "",        "redraw the menu bar"},
    {49,  "OP_CONTROL_CLOSE",    call<op_control_close>,          "e",       "destroy controls"},
    {50,  "OP_CHDIR",            call<op_chdir>,                  "e",       "change directory"},
    {51,  "OP_MKDIR",            call<op_mkdir>,                  "e",       "make a directory"},
    {52,  "OP_RMDIR",            call<op_rmdir>,                  "e",       "remove a directory"},
    {53,  "OP_SHELL",            call<op_shell>,                  "e",       "start a program"},
    {54,  "OP_LPRINT_USING",     call<op_lprint_using>,           "e *45(e)", "formatted printer output"},
    {55,  "OP_LPRINT_END",       call<op_lprint_end>,             "",        "end the printer line"},
    {57,  "OP_LPRINT",           call<op_lprint>,                 "e ?38()", "print an item on the printer"},
    {58,  "OP_COLOR",            call<op_color>,                  "e e",     "set text colours"},
    {60,  "OP_SET_DATE",         call<op_set_date>,               "e",       "set the system date"},
    {61,  "OP_MID_ASSIGN",       call<op_mid_assign>,             "e e e e", "replace characters inside a string variable"},
    {62,  "OP_NAME",             call<op_name>,                   "e e",     "rename a file"},
    {63,  "OP_PAINT",            call<op_paint>,                  "e",       "flood fill"},
    {64,  "OP_READ",             call<op_read>,                   "v",       "read the next DATA item"},
    {65,  "OP_LOCATE",           call<op_locate>,                 "e e",     "move the text cursor"},
    {66,  "OP_BEEP",             call<op_beep>,                   "",        "beep"},
    {67,  "OP_CLS",              call<op_cls>,                    "",        "clear the current window"},
    {68,  "OP_INPUT",            call<op_input>,                  "v",       "start keyboard input into a variable"},
    {70,  "OP_WINDOW_TITLE",     call<op_window_title>,           "e",       "set the current window's title"},
    {71,  "OP_GOTO",             call<op_goto>,                   "j",       "jump"},
    {72,  "OP_DIALOG_OPEN",      call<op_dialog_open>,            "e",       "open a modal dialog"},
    {73,  "OP_JUMP_IF_TRUE",     call<op_jump_if_true>,           "e j",     "jump when the value is not 0"},
    {74,  "OP_MENU_ITEM_STATE",  call<op_menu_item_state>,       "e",       "check, grey, enable or disable a menu item"},
    {75,  "OP_CLOSE",            call<op_close>,                  "e",       "close files"},
    {76,  "OP_LET",              call<op_let>,                    "t e",     "assign a variable"},
    {77,  "OP_SET_TIMESLICE",    call<op_set_timeslice>,          "e",       "set the time slice"},
    {78,  "OP_PRINT_NEWLINE",    call<op_print_newline>,          "",        "end the screen line"},
    {79,  "OP_OPEN",             call<op_open>,                   "e e e e", "open a file"},
    {80,  "OP_PRINT_ITEM",       call<op_print_item>,             "e",       "print a value on the screen"},
    {81,  "OP_END",              call<op_end>,                    "",        "end the program"},
    {82,  "OP_RETURN",           call<op_return>,                 "j",       "return from GOSUB, 0 = to the caller"},
    {83,  "OP_GOSUB",            call<op_gosub>,                  "j",       "call a subroutine"},
    {84,  "OP_PRINT_COMMA",      call<op_print_comma>,            "",        "move to the next print zone"},
    {85,  "OP_PRINT_USING",      call<op_print_using>,            "e *45(e)", "formatted screen output"},
    {86,  "OP_LSET_RSET",        call<op_lset_rset>,              "b v e",   "justify a string into a variable"},
    {87,  "OP_JUMP_IF_FALSE",    call<op_jump_if_false>,          "e j",     "jump when the value is 0"},
    {89,  "OP_WINDOW_OPEN",      call<op_window_open>,            "e",       "open a program window"},
    {90,  "OP_FOR_DIRECTION",    call<op_for_direction>,          "e j",     "choose the FOR loop's comparison"},
    {91,  "OP_FILES",            call<op_files>,                  "e",       "list files"},
    {93,  "OP_ENVIRON",          call<op_environ>,                "e",       "change the environment"},
    {94,  "OP_RESTORE",          call<op_restore>,                "j",       "set the DATA pointer, 0 = DataStart"},
    {95,  "OP_RELEASE_STRINGS",  call<op_release_strings>,        "w",       "release a string variable"},
    {97,  "OP_MENU",             call<op_menu>,                  "e e",     "add a drop-down menu"},
    {98,  "OP_ON_MENU",          call<op_on_menu>,               "e *21(j)", "set the handlers of a menu's items"},
    {99,  "OP_WAIT_EVENT",       call<op_wait_event>,             "",        "wait until an event handler has run"},
    {100, "OP_INPUT_STORE",      call<op_input_store>,            "",        "store the typed line into the input target"},
    {101, "OP_PSET",             call<op_pset>,                   "b e",     "set or reset a pixel"},
    {102, "OP_FIELD",            call<op_field>,                  "b e +21(e v) b", "lay out a record's fields"},
    {103, "OP_CIRCLE",           call<op_circle>,                 "b e",     "draw a circle, arc or ellipse"},
    {104, "OP_DIALOG_CLOSE",     call<op_dialog_close>,           "",        "close the current modal dialog"},
    {106, "OP_ERROR",            call<op_error>,                  "e",       "raise an error"},
    {107, "OP_ON_TIMER",         call<op_on_timer>,               "e j",     "set the timer interval and handler"},
    {108, "OP_LET_ELEMENT",      call<op_let_element>,            "e a b e", "assign an array element"},
    {110, "OP_PRINT_FILE_END",   call<op_print_file_end>,         "",        "end the file line"},
    {111, "OP_SEND_PRINT_FILE",  call<op_send_print_file>,        "",        "print the print file now"},
    {112, "OP_PRINT_FILE",       call<op_print_file>,             "e ?74()", "print an item into a file"},
    {114, "OP_SELECT_FILE",      call<op_select_file>,            "e",       "choose the file of the following statements"},
    {115, "OP_SWAP",             call<op_swap>,                   "v v",     "exchange two variables"},
    {117, "OP_PRINT_FILE_USING", call<op_print_file_using>,       "e *45(e)", "formatted file output"},
    {120, "OP_INPUT_FILE",       call<op_input_file>,             "v",       "read an item of a file"},
    {121, "OP_TIMER_ON",         call<op_timer_on>,               "",        "start the ON TIMER timer"},
    {122, "OP_CONTROL",          call<op_control>,                "%(45:b e e|4C:b e e e|47:b e e e|42:e e|43:b e e|53:b e|58:e|6A:e)", "create a dialog control"},
    {123, "OP_TIMER_OFF",        call<op_timer_off>,              "",        "stop the ON TIMER timer"},
    {124, "OP_SLEEP",            call<op_sleep>,                  "e",       "pause"},
    {126, "OP_FREE_STRINGS",     call<op_free_strings>,           "w w",     "release a run of string variables"},
    {129, "OP_EVAL",             call<op_eval>,                   "e",       "evaluate an expression for its effects"},
    {200, "OP_FONT",             call<op_font>,                   "e",       "choose the screen font"},
    {234, "OP_CLOSE_WINDOW",     call<op_close_window>,           "e",       "close a program window"},
    {248, "OP_ON_COM",           call<op_on_com>,                 "e j",     "set a serial port's handler"},
    {251, "OP_FUNCTION",         call<op_function>,               "%(01:t|02:e|04:e|03:|05:)", "a statement of a user-defined function"},
    {254, "OP_ON_CLOSE",         call<op_on_close>,               "j",       "set the close handler, 0 = none"},
};
// clang-format on

inline constexpr auto opcode_number = [](const OpcodeInfo& row) { return row.number; };

// The number of a named opcode; an unknown name does not compile.
consteval std::uint8_t opcode(std::string_view name) {
    // Hands the table, the accessor for a row's number and the name to number_named. Being
    // consteval, a misspelt or removed name is a build error where it is used. For example,
    // opcode("OP_GOTO") yields 71, the number in the row named OP_GOTO.
    return number_named(kOpcodes, opcode_number, name);
}

// The build stops with this message when each_number_once rejects kOpcodes read through
// opcode_number, so an opcode byte selects at most one row.
static_assert(each_number_once(kOpcodes, opcode_number),
              "an opcode number appears twice in the list");
// The constants in the neighbour namespace must equal these rows' numbers, for example 1 for
// OP_STATEMENT, 46 for OP_ZERO_FILL, 76 for OP_LET, 71 for OP_GOTO and 251 for OP_FUNCTION.
// Renumbering one of the listed rows without its neighbour constant, or the other way round, stops
// the build here.
static_assert(neighbour::OP_STATEMENT == opcode("OP_STATEMENT") &&
                  neighbour::OP_ZERO_FILL == opcode("OP_ZERO_FILL") &&
                  neighbour::OP_LET == opcode("OP_LET") &&
                  neighbour::OP_PRINT_ITEM == opcode("OP_PRINT_ITEM") &&
                  neighbour::OP_END == opcode("OP_END") &&
                  neighbour::OP_PRINT_COMMA == opcode("OP_PRINT_COMMA") &&
                  neighbour::OP_RELEASE_STRINGS == opcode("OP_RELEASE_STRINGS") &&
                  neighbour::OP_FREE_STRINGS == opcode("OP_FREE_STRINGS") &&
                  neighbour::OP_LINE_INPUT_FILE == opcode("OP_LINE_INPUT_FILE") &&
                  neighbour::OP_PRINT_FILE_END == opcode("OP_PRINT_FILE_END") &&
                  neighbour::OP_PRINT_FILE == opcode("OP_PRINT_FILE") &&
                  neighbour::OP_INPUT_FILE == opcode("OP_INPUT_FILE") &&
                  neighbour::OP_INCREMENT == opcode("OP_INCREMENT") &&
                  neighbour::OP_GOTO == opcode("OP_GOTO") &&
                  neighbour::OP_GOSUB == opcode("OP_GOSUB") &&
                  neighbour::OP_LET_ELEMENT == opcode("OP_LET_ELEMENT") &&
                  neighbour::OP_RETURN == opcode("OP_RETURN") &&
                  neighbour::OP_FUNCTION == opcode("OP_FUNCTION") &&
                  neighbour::OP_JUMP_IF_FALSE == opcode("OP_JUMP_IF_FALSE"),
              "a neighbour opcode differs from its row");

// The row of an opcode number, or nullptr for a number without a statement.
constexpr const OpcodeInfo* find_opcode(std::uint8_t number) {
    // Asks row_numbered for the row of kOpcodes whose number, read through opcode_number, equals
    // the given byte. A byte in one of the gaps, such as 6 or 255, has no row. Even when a row
    // comes back, its handler still has to be checked, since a nullptr handler runs as an unknown
    // instruction.
    return row_numbered(kOpcodes, opcode_number, number);
}

}  // namespace kova
