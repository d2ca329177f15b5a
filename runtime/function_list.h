// The one list of built-in function codes (element class 3 of the expression code).
// Codes 16 and 164, and any code outside 1 to 175, do nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "expressions/handlers.h"
#include "host/handlers.h"
#include "interpreter/handlers.h"
#include "runtime/runtime.h"
#include "screen/handlers.h"

namespace kova {

struct FunctionInfo {
    std::uint8_t code;
    std::string_view name;
    FunctionHandler handler;  // nullptr: not built yet, the code does nothing
};

// clang-format off
inline constexpr FunctionInfo kFunctions[] = {
    {1,   "FN_MID",                  call<fn_mid>},
    {2,   "FN_LEFT",                 call<fn_left>},
    {3,   "FN_RIGHT",                call<fn_right>},
    {4,   "FN_CHR",                  call<fn_chr>},
    {5,   "FN_SPACE",                call<fn_space>},
    {6,   "FN_ASC",                  call<fn_asc>},
    {7,   "FN_SIN",                  call<fn_sin>},
    {8,   "FN_COS",                  call<fn_cos>},
    {9,   "FN_TAN",                  call<fn_tan>},
    {10,  "FN_ABS",                  call<fn_abs>},
    {11,  "FN_ATN",                  call<fn_atn>},
    {12,  "FN_INT",                  call<fn_int>},
    {13,  "FN_CEIL",                 call<fn_ceil>},
    {14,  "FN_EOF",                  nullptr},
    {15,  "FN_EXP",                  call<fn_exp>},
    {17,  "FN_INSTR",                call<fn_instr>},
    {18,  "FN_FIX",                  call<fn_fix>},
    {19,  "FN_LCASE",                call<fn_lcase>},
    {20,  "FN_UCASE",                call<fn_ucase>},
    {21,  "FN_LEN",                  call<fn_len>},
    {22,  "FN_LOC",                  nullptr},
    {23,  "FN_LOF",                  nullptr},
    {24,  "FN_LOG",                  call<fn_log>},
    {25,  "FN_LOG10",                call<fn_log10>},
    {26,  "FN_POS",                  call<fn_pos>},
    {27,  "FN_RND",                  call<fn_rnd>},
    {28,  "FN_SGN",                  call<fn_sgn>},
    {29,  "FN_SQR",                  call<fn_sqr>},
    {30,  "FN_STR",                  call<fn_str>},
    {31,  "FN_STRING",               call<fn_string>},
    {32,  "FN_VAL",                  call<fn_val>},
    {33,  "FN_DATE",                 call<fn_date>},
    {34,  "FN_TIME",                 call<fn_time>},
    {35,  "FN_MESSAGE_BOX",          nullptr},
    {36,  "FN_CSRLIN",               call<fn_csrlin>},
    {37,  "FN_CVI",                  call<fn_cvi>},
    {38,  "FN_CVL",                  call<fn_cvl>},
    {39,  "FN_CVS",                  call<fn_cvs>},
    {40,  "FN_CVD",                  call<fn_cvd>},
    {41,  "FN_MKI",                  call<fn_mki>},
    {42,  "FN_MKL",                  call<fn_mkl>},
    {43,  "FN_MKS",                  call<fn_mks>},
    {44,  "FN_MKD",                  call<fn_mkd>},
    {45,  "FN_TAB",                  call<fn_tab>},
    {46,  "FN_IS_MINIMIZED",         nullptr},
    {47,  "FN_IS_MAXIMIZED",         nullptr},
    {48,  "FN_IS_VISIBLE",           nullptr},
    {49,  "FN_FLASH_WINDOW",         nullptr},
    {50,  "FN_FRE",                  call<fn_fre>},
    {51,  "FN_CAPTURE_MOUSE",        nullptr},
    {52,  "FN_RELEASE_MOUSE",        nullptr},
    {53,  "FN_HEX",                  call<fn_hex>},
    {54,  "FN_OCT",                  call<fn_oct>},
    {55,  "FN_ENVIRON",              call<fn_environ>},
    {56,  "FN_ERL",                  call<fn_erl>},
    {57,  "FN_ERR",                  call<fn_err>},
    {58,  "FN_SCREEN",               call<fn_screen>},
    {59,  "FN_MOVE_WINDOW",          nullptr},
    {60,  "FN_WINDOW_TOP",           call<fn_window_top>},
    {61,  "FN_WINDOW_LEFT",          call<fn_window_left>},
    {62,  "FN_CLIENT_HEIGHT",        call<fn_client_height>},
    {63,  "FN_CLIENT_WIDTH",         call<fn_client_width>},
    {64,  "FN_MOUSE_X",              call<fn_mouse_x>},
    {65,  "FN_MOUSE_Y",              call<fn_mouse_y>},
    {66,  "FN_MOUSE_CLICK",          call<fn_mouse_click>},
    {67,  "FN_ROW_TO_Y",             call<fn_row_to_y>},
    {68,  "FN_COLUMN_TO_X",          call<fn_column_to_x>},
    {69,  "FN_LIST_ADD",             nullptr},
    {70,  "FN_OPEN_DIALOG",          nullptr},
    {71,  "FN_INKEY",                call<fn_inkey>},
    {72,  "FN_TIMER",                call<fn_timer>},
    {73,  "FN_COMMAND",              call<fn_command>},
    {74,  "FN_LIST_ITEM",            nullptr},
    {75,  "FN_COMBO_ITEM",           nullptr},
    {76,  "FN_COMBO_ADD",            nullptr},
    {77,  "FN_CLIPBOARD_TEXT",       nullptr},
    {78,  "FN_SET_CLIPBOARD",        nullptr},
    {79,  "FN_CLIPBOARD_SIZE",       nullptr},
    {80,  "FN_EDIT_SELECT",          nullptr},
    {81,  "FN_EDIT_REPLACE",         nullptr},
    {82,  "FN_FILE_ACCESS",          nullptr},
    {83,  "FN_EDIT_LINE_COUNT",      nullptr},
    {84,  "FN_EDIT_LINE_LENGTH",     nullptr},
    {85,  "FN_EDIT_LINE",            nullptr},
    {86,  "FN_EDIT_UNDO",            nullptr},
    {87,  "FN_EDIT_PASSWORD_CHAR",   nullptr},
    {88,  "FN_CONTROL_FOCUS",        nullptr},
    {89,  "FN_MENU_ITEM_TEXT",       nullptr},
    {90,  "FN_MENU_REMOVE",          nullptr},
    {91,  "FN_MENU_ITEM_DELETE",     nullptr},
    {92,  "FN_FONT_COUNT",           nullptr},
    {93,  "FN_FONT_SIZE_COUNT",      nullptr},
    {94,  "FN_FONT_SIZE",            nullptr},
    {95,  "FN_FONT_NAME",            nullptr},
    {96,  "FN_FONT_CURRENT",         nullptr},
    {97,  "FN_DRAW_TEXT",            nullptr},
    {98,  "FN_FILE_COPY",            nullptr},
    {99,  "FN_LOW_WORD",             call<fn_low_word>},
    {100, "FN_HIGH_WORD",            call<fn_high_word>},
    {101, "FN_TEXT_EXTENT",          nullptr},
    {102, "FN_DISPLAY_LIST",         nullptr},
    {103, "FN_SET_DRAWING",          nullptr},
    {104, "FN_LOAD_BITMAP",          nullptr},
    {105, "FN_DRAW_BITMAP",          nullptr},
    {106, "FN_DELETE_BITMAP",        nullptr},
    {107, "FN_DISK_FREE",            nullptr},
    {108, "FN_FILE_SEEK",            nullptr},
    {109, "FN_FILE_READ",            nullptr},
    {110, "FN_FILE_WRITE",           nullptr},
    {111, "FN_FILE_POS",             nullptr},
    {112, "FN_EDIT_SET_TEXT",        nullptr},
    {113, "FN_SET_MOUSE_POS",        nullptr},
    {114, "FN_PRINTER_LINES",        nullptr},
    {115, "FN_OPEN_SOUND",           nullptr},
    {116, "FN_CLOSE_SOUND",          nullptr},
    {117, "FN_START_SOUND",          nullptr},
    {118, "FN_STOP_SOUND",           nullptr},
    {119, "FN_VOICE_NOTE",           nullptr},
    {120, "FN_VOICE_QUEUE_SIZE",     nullptr},
    {121, "FN_VOICE_ACCENT",         nullptr},
    {122, "FN_VOICE_SOUND",          nullptr},
    {123, "FN_DIALOG_EVENT",         nullptr},
    {124, "FN_COUNT_VOICE_NOTES",    nullptr},
    {125, "FN_WAIT_SOUND",           nullptr},
    {126, "FN_COM_OPEN",             nullptr},
    {127, "FN_COM_CLOSE",            nullptr},
    {128, "FN_COM_READ",             nullptr},
    {129, "FN_COM_WRITE",            nullptr},
    {130, "FN_COM_WAITING",          nullptr},
    {131, "FN_SHOW_WINDOW",          nullptr},
    {132, "FN_CONTROL_ENABLE",       nullptr},
    {133, "FN_LIST_CLEAR",           nullptr},
    {134, "FN_LIST_SELECT",          nullptr},
    {135, "FN_LIST_DELETE",          nullptr},
    {136, "FN_LIST_DIRECTORY",       nullptr},
    {137, "FN_BIN",                  call<fn_bin>},
    {138, "FN_BIN_VALUE",            call<fn_bin_value>},
    {139, "FN_KEY_SEARCH",           nullptr},
    {140, "FN_KEY_INSERT",           nullptr},
    {141, "FN_KEY_DELETE",           nullptr},
    {142, "FN_KEY_FIND_VALUE",       nullptr},
    {143, "FN_RTRIM",                call<fn_rtrim>},
    {144, "FN_LTRIM",                call<fn_ltrim>},
    {145, "FN_KEY_SCAN",             nullptr},
    {146, "FN_SYSTEM_METRIC",        nullptr},
    {147, "FN_RESET_TEXT_METRICS",   call<fn_reset_text_metrics>},
    {148, "FN_SPRITE_BITMAP",        nullptr},
    {149, "FN_MOVE_SPRITE",          nullptr},
    {150, "FN_WRITE_PROFILE",        nullptr},
    {151, "FN_READ_PROFILE",         nullptr},
    {152, "FN_WINDOWS_DIR",          nullptr},
    {153, "FN_EXIT_WINDOWS",         nullptr},
    {154, "FN_STRETCH_BITMAP",       nullptr},
    {155, "FN_SPRITE_HIT",           nullptr},
    {156, "FN_MOUSE_BUTTON",         call<fn_mouse_button>},
    {157, "FN_READ_BITMAP",          nullptr},
    {158, "FN_WRITE_BITMAP",         nullptr},
    {159, "FN_SELECT_WINDOW",        nullptr},
    {160, "FN_LOCK_RECORDS",         nullptr},
    {161, "FN_UNLOCK_RECORDS",       nullptr},
    {162, "FN_LOCK_BYTES",           nullptr},
    {163, "FN_MOUSE_CURSOR",         nullptr},
    {165, "FN_REVERSE",              call<fn_reverse>},
    {166, "FN_RUN_PROGRAM",          nullptr},
    {167, "FN_EDIT_CARET_LINE",      nullptr},
    {168, "FN_SET_ICON_PICTURE",     nullptr},
    {169, "FN_CONTROL_MOVE",         nullptr},
    {170, "FN_READ_LINE",            nullptr},
    {171, "FN_EDIT_LINE_START",      nullptr},
    {172, "FN_CONTROL_HIT",          nullptr},
    {173, "FN_CONTROL_SET_TEXT",     nullptr},
    {174, "FN_EDIT_FIND",            nullptr},
    {175, "FN_CONTROL_SET_CHECK",    nullptr},
};
// clang-format on

consteval std::uint8_t function_code(std::string_view name) {
    for (const FunctionInfo& info : kFunctions) {
        if (info.name == name) return info.code;
    }
    throw "unknown function name";
}

constexpr bool function_codes_unique() {
    for (const FunctionInfo& a : kFunctions) {
        int seen = 0;
        for (const FunctionInfo& b : kFunctions)
            seen += a.code == b.code ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(function_codes_unique(), "a function code appears twice in the list");

constexpr const FunctionInfo* find_function(std::uint8_t code) {
    for (const FunctionInfo& info : kFunctions) {
        if (info.code == code) return &info;
    }
    return nullptr;
}

}  // namespace kova
