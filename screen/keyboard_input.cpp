#include "screen/keyboard_input.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "core/commands.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "interpreter/event_delivery.h"
#include "interpreter/run_loop.h"
#include "platform/kernel/text_encoding.h"
#include "screen/handlers.h"
#include "screen/screen_runtime.h"
#include "screen/terminal_echo.h"
#include "screen/text_screen.h"

namespace kova {
namespace {

using namespace platform;

constexpr char kCursorBlock = '\xDC';  // the lower half block of the OEM font
constexpr WPARAM kBackspace = 8;
constexpr WPARAM kEnter = 13;

// Typed text past column 80 stays in the line but has no cell to show it in.
bool on_screen(int column) {
    return column >= 1 && column <= kTextColumns;
}

void draw_at_cursor(ScreenRuntime& rt, std::string_view text) {
    const TextCursor& cursor = rt.screen.cursor;
    if (on_screen(cursor.column)) draw_cells(rt, cursor.column, cursor.row, text);
}

void type_character(ScreenRuntime& rt, std::uint8_t c) {
    KeyboardInputState& input = rt.keyboard;
    if (input.InputLine.size() >= kInputLineSize) {
        rt.platform.user().MessageBeep(0);
        return;
    }
    std::string oem(1, static_cast<char>(c));
    AnsiToOem(oem);
    input.InputLine += oem;
    echo_typed(rt, oem);
    TextCursor& cursor = rt.screen.cursor;
    // The cell keeps the character as it is shown, so a repaint shows it again.
    if (on_screen(cursor.column)) {
        rt.screen.TextWritten = true;
        PutTextAt(rt, cursor.column, cursor.row, oem);
    }
    ++cursor.column;
}

void erase_character(ScreenRuntime& rt) {
    KeyboardInputState& input = rt.keyboard;
    if (input.InputLine.empty()) return;
    input.InputLine.pop_back();
    echo_erased(rt);
    TextCursor& cursor = rt.screen.cursor;
    cursor.column = static_cast<std::int16_t>(std::max(1, cursor.column - 1));
    // The erased character and the cursor block right of it.
    if (on_screen(cursor.column)) PutTextAt(rt, cursor.column, cursor.row, " ");
    if (on_screen(cursor.column + 1)) PutTextAt(rt, cursor.column + 1, cursor.row, " ");
}

void end_line(ScreenRuntime& rt) {
    rt.loop.Running = true;
    rt.loop.InputPending = false;
    draw_at_cursor(rt, " ");
    ++rt.screen.cursor.column;
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_RESUME);
    post_continue(rt);
}

// The typed line read as a whole number, as atoi and atol read it.
double whole_number_of(const std::string& line) {
    return static_cast<double>(std::strtoll(line.c_str(), nullptr, 10));
}

}  // namespace

void on_char(ScreenRuntime& rt, WPARAM c) {
    KeyboardInputState& input = rt.keyboard;
    input.ScriptedKeyOnItsWay = false;
    const auto ch = static_cast<std::uint8_t>(c);
    if (!rt.loop.InputPending) {
        input.LastKey = ch;
        return;
    }
    if (c == kEnter) {
        end_line(rt);
        return;
    }
    if (c == kBackspace) {
        erase_character(rt);
    } else {
        type_character(rt, ch);
    }
    ask_for_scripted_key(rt);
}

void on_input_cursor_timer(ScreenRuntime& rt) {
    KeyboardInputState& input = rt.keyboard;
    input.BlinkPhase = !input.BlinkPhase;
    draw_at_cursor(rt, input.BlinkPhase ? std::string_view(&kCursorBlock, 1) : " ");
}

void ask_for_scripted_key(ScreenRuntime& rt) {
    KeyboardInputState& input = rt.keyboard;
    // A step that typed no key (a click) is on its way only until its input is taken.
    if (input.ScriptedKeyOnItsWay && !rt.platform.user().GetInputState())
        input.ScriptedKeyOnItsWay = false;
    if (input.ScriptedKeyOnItsWay) return;
    // A program in INPUT can do nothing until a key comes; one polling INKEY$ goes on.
    input.ScriptedKeyOnItsWay = rt.platform.user().type_scripted_key(rt.loop.InputPending);
    // Without a display nobody else can type: a line that no key can end any more would
    // be waited for for ever.
    if (!input.ScriptedKeyOnItsWay && rt.loop.InputPending && rt.platform.headless_input()) {
        end_program(rt);
    }
}

void op_input(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    KeyboardInputState& input = rt.keyboard;
    input.InputTarget = read_variable_reference(rt);
    input.InputLine.clear();
    input.BlinkPhase = false;
    rt.loop.Running = false;
    rt.loop.InputPending = true;
    WindowManager& user = rt.platform.user();
    user.SetTimer(rt.host.MainWindow, TIMER_RESUME, 100);
    // The program's timer does not fire while the user types.
    if (rt.events.TimerEnabled) user.KillTimer(rt.host.MainWindow, TIMER_EVENT);
    scroll_pending_row(rt);
    ask_for_scripted_key(rt);
}

void op_input_store(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    KeyboardInputState& input = rt.keyboard;
    const VariableTarget target = input.InputTarget;
    // The line ends at its first NUL, as the typed text always did.
    const std::string_view line(input.InputLine.c_str());
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(line.data()),
                                              line.size());
    switch (target.type) {
        case TYPE_INTEGER:
        case TYPE_LONG:
            store_number(rt, target.type, target.offset, whole_number_of(input.InputLine));
            break;
        case TYPE_SINGLE:
        case TYPE_DOUBLE:
            store_number(rt, target.type, target.offset, read_number(bytes));
            break;
        case TYPE_STRING:
            store_string(rt, target.offset, bytes);
            break;
        default:
            break;
    }
    rt.loop.InputPending = false;
    if (rt.events.TimerEnabled) {
        rt.platform.user().SetTimer(rt.host.MainWindow, TIMER_EVENT,
                                    timer_milliseconds(rt.events.TimerInterval));
    }
}

void fn_inkey(ScreenRuntime& rt) {
    KeyboardInputState& input = rt.keyboard;
    const std::uint8_t key = input.LastKey;
    input.LastKey = 0;
    give_string(rt, key == 0
                        ? MakeTemporary(std::string_view())
                        : MakeTemporary(std::string_view(reinterpret_cast<const char*>(&key), 1)));
    ask_for_scripted_key(rt);
}

}  // namespace kova
