// PRINT and PRINT USING on the screen, LOCATE, COLOR and CLS.
#include <algorithm>

#include "core/errors.h"
#include "core/neighbour_opcodes.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/number_format.h"
#include "screen/display_list.h"
#include "screen/format_using.h"
#include "screen/handlers.h"
#include "screen/screen_runtime.h"
#include "screen/terminal_echo.h"
#include "screen/text_screen.h"

namespace kova {
namespace {

using namespace platform;

constexpr int kZoneWidth = 14;

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The cursor moves to the next print zone, or to the next row past the last zone.
void next_zone(ScreenRuntime& rt) {
    TextScreenState& screen = rt.screen;
    TextCursor& cursor = screen.cursor;
    const int column = (cursor.column / kZoneWidth + 1) * kZoneWidth;
    screen.ZoneFlag = true;
    if (column > kTextColumns) {
        screen.ZoneFlag = false;
        cursor.column = 1;
        ++cursor.row;
        echo_line_end(rt);
    } else {
        echo_blanks(rt, column - cursor.column);
        cursor.column = static_cast<std::int16_t>(column);
    }
}

// A string fills the row up to column 79 and goes on in the next; after a comma, a
// string that does not fit the rest of the row starts on the next one whole.
void print_string(ScreenRuntime& rt, std::string_view text) {
    TextScreenState& screen = rt.screen;
    TextCursor& cursor = screen.cursor;
    if (screen.ZoneFlag && cursor.column + static_cast<int>(text.size()) > kTextColumns) {
        cursor.column = 1;
        ++cursor.row;
        screen.ZoneFlag = false;
    }
    while (cursor.column + static_cast<int>(text.size()) > kTextColumns) {
        // A cursor at or past column 80 only ends the line.
        const auto chunk = static_cast<std::size_t>(std::max(0, kTextColumns - cursor.column));
        PutText(rt, text.substr(0, chunk), LineEnd::NextRow);
        text.remove_prefix(chunk);
    }
    PutText(rt, text, LineEnd::Stay);
}

void print_item(ScreenRuntime& rt) {
    if (rt.evaluator.ContextFlag != 0) {
        PutText(rt, format_number(number_result(rt)), LineEnd::Stay);
        return;
    }
    const StringTemporary item = take_string_result(rt);
    if (!item.has_block()) {
        PutText(rt, {}, LineEnd::Stay);
        return;
    }
    print_string(rt, as_text(item.bytes()));
}

// An operand that is either an expression or a single 0 byte; true when present.
bool optional_operand(ScreenRuntime& rt) {
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == 0) {
        ++rt.loop.ProgramCounter;
        return false;
    }
    evaluate_operand(rt);
    return true;
}

// Colour numbers keep their low 4 bits, so every number names a palette entry.
std::uint8_t color_number(const ScreenRuntime& rt) {
    return static_cast<std::uint8_t>(to_integer(number_result(rt)) & (kPaletteSize - 1));
}

}  // namespace

void op_print_item(ScreenRuntime& rt) {
    const CodeBlock& code = rt.program.Code;
    while (code.byte(rt.loop.ProgramCounter) == neighbour::OP_PRINT_ITEM) {
        ++rt.loop.ProgramCounter;
        evaluate_operand(rt);
        print_item(rt);
        if (code.byte(rt.loop.ProgramCounter) == neighbour::OP_PRINT_COMMA) {
            next_zone(rt);
            ++rt.loop.ProgramCounter;
        }
    }
}

void op_print_comma(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    next_zone(rt);
}

void op_print_newline(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    scroll_pending_row(rt);
    TextCursor& cursor = rt.screen.cursor;
    ++cursor.row;
    cursor.column = 1;
    echo_line_end(rt);
}

void op_print_using(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const StringTemporary format =
        rt.evaluator.ContextFlag == 0 ? take_string_result(rt) : StringTemporary{};
    FormatUsing(rt, format.bytes(),
                [&rt](std::string_view piece) { PutText(rt, piece, LineEnd::Stay); });
}

void op_locate(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    TextCursor& cursor = rt.screen.cursor;
    if (optional_operand(rt)) {
        cursor.row = std::max<std::int16_t>(1, to_integer(number_result(rt)));
    }
    if (optional_operand(rt)) {
        cursor.column = to_integer(number_result(rt));
        if (static_cast<std::uint16_t>(cursor.column) > kTextColumns) {
            raise_error(rt, errors::IllegalFunctionCall);
        }
    }
}

void op_color(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    TextScreenState& screen = rt.screen;
    screen.ColorByte = 0;
    if (optional_operand(rt)) {
        const std::uint8_t foreground = color_number(rt);
        screen.TextColor = screen.Palette[foreground];
        screen.ColorByte = static_cast<std::uint8_t>(foreground * 16);
    }
    if (optional_operand(rt)) {
        const std::uint8_t background = color_number(rt);
        screen.BackColor = screen.Palette[background];
        screen.ColorByte = static_cast<std::uint8_t>(screen.ColorByte + background);
    }
}

void op_cls(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    TextScreenState& screen = rt.screen;
    WindowManager& user = rt.platform.user();
    Gdi& gdi = rt.platform.gdi();
    const int current = current_output_window(rt);
    rt.display_lists.FloodFillFlag = false;
    rt.graphics.LastPoint = POINT{};
    NewDisplayList(rt, current);
    const HWND window = output_window_handle(rt, current);
    if (const HDC hdc = user.GetDC(window)) {
        RECT client;
        user.GetClientRect(window, client);
        const HBRUSH brush = gdi.CreateSolidBrush(screen.BackColor);
        gdi.FillRect(hdc, client, brush);
        gdi.DeleteObject(brush);
        user.ReleaseDC(window, hdc);
    }
    screen.WindowBackColor[static_cast<std::size_t>(current)] = screen.BackColor;
    // Only the main window has a text screen.
    if (current == 0) clear_text_screen(screen);
}

}  // namespace kova
