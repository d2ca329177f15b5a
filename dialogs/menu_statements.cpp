// Menus built by the program: drop-downs in the main window's bar, their subroutines and
// the state of their items. Menu m's items have the command ids m * 100 + 2, + 3, ...
#include <string>

#include "core/code_block.h"
#include "dialogs/dialog_runtime.h"
#include "dialogs/menu_handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"

namespace kova {
namespace {

using namespace platform;

// op_menu keeps folding statements into one run while the byte after a statement header is this
// opcode.
constexpr std::uint8_t kMenuOpcode = 0x61;
// A header is this byte, the next statement's offset word and the line word: 5 bytes, which
// op_menu skips.
constexpr std::uint8_t kStatementOpcode = 1;
// ON MENU lists its subroutines as this byte followed by a code offset word, 3 bytes each.
constexpr std::uint8_t kHandlerMarker = 0x21;
constexpr int kFirstMenu = 1;
constexpr int kLastMenu = 11;
// Items take ids from m * 100 + 2 on, so menu 3 can hold ids 302 to 399.
constexpr int kMostItems = 98;  // ids up to m * 100 + 99

bool is_program_menu(int m) {
    return m >= kFirstMenu && m <= kLastMenu;
}

HMENU bar_of(DialogRuntime& rt) {
    return rt.platform.user().GetMenu(rt.host.MainWindow);
}

// The menu and item numbers become one id: menu 3, item 4 gives 304.
UINT command_id(double m, double k) {
    return static_cast<UINT>(low_bits_of_truncated(m * 100 + k));
}

// One menu: the number, then the title and its item texts on the StringStack.
void add_menu(DialogRuntime& rt) {
    evaluate_operand(rt);
    const int m = to_integer(number_result(rt));
    evaluate_operand(rt);
    StringStack& strings = rt.evaluator.StringStack;
    const std::uint16_t count = strings.top_index();
    // A menu number outside 1 to 11 or an empty string stack adds nothing, but the strings are
    // still dropped at the end.
    if (count > 0 && is_program_menu(m)) {
        WindowManager& user = rt.platform.user();
        const HMENU menu = user.CreateMenu();
        int items = 0;
        for (std::uint16_t slot = 2; slot <= count && items < kMostItems; ++slot) {
            const std::string text = strings.at(slot).text();
            // An item beginning with | becomes a separator and takes no id, so the ids of the text
            // items stay consecutive.
            if (!text.empty() && text[0] == '|') {
                user.AppendMenu(menu, MF_SEPARATOR, 0u, "");
            } else {
                user.AppendMenu(menu, MF_STRING, static_cast<UINT>(m * 100 + 2 + items++), text);
            }
        }
        const std::string title = strings.at(1).text();
        // Menu m goes at bar position m - 1, the same position fn_menu_remove deletes.
        const auto position = static_cast<UINT>(m - 1);
        // With only the title there are no items: the empty drop-down is destroyed, and the title
        // goes into the bar as a plain command with id m * 100 + 2.
        if (count == 1) {
            user.DestroyMenu(menu);
            user.InsertMenu(bar_of(rt), position, MF_BYPOSITION, static_cast<UINT>(m * 100 + 2),
                            title);
        } else {
            user.InsertMenu(bar_of(rt), position, MF_BYPOSITION | MF_POPUP, menu, title);
        }
        rt.menus.MenusDefined = true;
    }
    strings.drop(count);
}

}  // namespace

// A run of MENU statements is handled in one call, so DrawMenuBar runs once. Outside an error
// handler, each following header's offset and line become current.
void op_menu(DialogRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    for (;;) {
        ++loop.ProgramCounter;
        add_menu(rt);
        if (code.byte(loop.ProgramCounter) != kStatementOpcode) break;
        // The next statement is taken as its header would take it; another menu joins this run.
        if (!rt.errors.InErrorHandler) {
            loop.NextStatementOffset = code.word(loop.ProgramCounter + 1);
            loop.CurrentLine = code.word(loop.ProgramCounter + 3);
        }
        loop.ProgramCounter += 5;
        if (code.byte(loop.ProgramCounter) != kMenuOpcode) break;
    }
    rt.platform.user().DrawMenuBar(rt.host.MainWindow);
}

void op_on_menu(DialogRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    ++loop.ProgramCounter;
    evaluate_operand(rt);
    const int m = to_integer(number_result(rt));
    // Entries are numbered from 1. Pairs for a menu outside 1 to 11, or beyond kEntries - 1, are
    // stepped over without being stored, so ProgramCounter still leaves the list.
    for (std::size_t entry = 1; code.byte(loop.ProgramCounter) == kHandlerMarker; ++entry) {
        const std::uint16_t handler = code.word(loop.ProgramCounter + 1);
        loop.ProgramCounter += 3;
        if (is_program_menu(m) && entry < MenuState::kEntries) {
            rt.menus.MenuHandlerTable[static_cast<std::size_t>(m)][entry] = handler;
        }
    }
}

void op_menu_item_state(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const UINT id = command_id(number_argument(rt, 3, 0), number_argument(rt, 3, 1));
    // Actions 0 to 4 uncheck, check, gray, enable or disable the item; other values change
    // nothing.
    const double action = number_argument(rt, 3, 2);
    WindowManager& user = rt.platform.user();
    const HMENU bar = bar_of(rt);
    if (action == 0) user.CheckMenuItem(bar, id, MF_BYCOMMAND | MF_UNCHECKED);
    if (action == 1) user.CheckMenuItem(bar, id, MF_BYCOMMAND | MF_CHECKED);
    if (action == 2) user.EnableMenuItem(bar, id, MF_BYCOMMAND | MF_GRAYED);
    if (action == 3) user.EnableMenuItem(bar, id, MF_BYCOMMAND | MF_ENABLED);
    if (action == 4) user.EnableMenuItem(bar, id, MF_BYCOMMAND | MF_DISABLED);
}

void op_menu_redraw(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    rt.platform.user().DrawMenuBar(rt.host.MainWindow);
}

void fn_menu_item_text(DialogRuntime& rt) {
    // Replaces the item's text, keeping its id, and gives ModifyMenu's result.
    const UINT id = command_id(number_argument(rt, 2, 0), number_argument(rt, 2, 1));
    const std::string text = string_argument(rt, 1, 0).text();
    drop_strings(rt, 1);
    give_number(rt, 2,
                rt.platform.user().ModifyMenu(bar_of(rt), id, MF_BYCOMMAND | MF_STRING, id, text));
}

void fn_menu_remove(DialogRuntime& rt) {
    const auto position = static_cast<UINT>(to_integer(number_argument(rt, 1, 0)) - 1);
    rt.platform.user().DeleteMenu(bar_of(rt), position, MF_BYPOSITION | MF_POPUP);
    rt.platform.user().DrawMenuBar(rt.host.MainWindow);
    // The result is always -1.
    give_number(rt, 1, -1);
}

void fn_menu_item_delete(DialogRuntime& rt) {
    const UINT id = command_id(number_argument(rt, 2, 0), number_argument(rt, 2, 1));
    give_number(rt, 2, rt.platform.user().DeleteMenu(bar_of(rt), id, MF_BYCOMMAND));
}

void remove_placeholder_menu(DialogRuntime& rt) {
    rt.platform.user().DeleteMenu(bar_of(rt), 0, MF_BYPOSITION | MF_POPUP);
}

// Deleting position 0 eleven times removes up to eleven drop-downs from the front of the bar,
// since each deletion moves the rest down.
void unload_menus(DialogRuntime& rt) {
    MenuState& menus = rt.menus;
    if (menus.MenusDefined) {
        for (int i = 0; i < kLastMenu; ++i)
            rt.platform.user().DeleteMenu(bar_of(rt), 0, MF_BYPOSITION | MF_POPUP);
        rt.platform.user().DrawMenuBar(rt.host.MainWindow);
        menus.MenusDefined = false;
    }
    // The offsets belong to the program that goes: a new menu without ON MENU runs nothing.
    menus.MenuHandlerTable = {};
}

}  // namespace kova
