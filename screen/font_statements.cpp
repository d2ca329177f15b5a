// The font statement, text at pixel positions, the font tables as the program reads
// them, and the display list as a string.
#include <string_view>

#include "core/errors.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "screen/display_list.h"
#include "screen/fonts.h"
#include "screen/handlers.h"
#include "screen/output_window.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

using namespace platform;

// This is the longest display list that fn_display_list can give back as one string.
constexpr std::size_t kMaxStringLength = 0xFFFF;

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A face or size number counting from 1, as an index into the tables; none outside them.
std::optional<std::size_t> table_index(double number, int count) {
    // For example, 1 gives index 0, while 0 or count+1 give none.
    const int index = to_integer(number) - 1;
    if (index < 0 || index >= count) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// The extent of a text in the TextFont, measured with a device context of the current
// window, and drawn at `at` when given.
std::uint32_t text_extent(ScreenRuntime& rt, std::string_view text, std::optional<POINT> at) {
    // Takes its own DC for the current window and releases it before returning. If no DC is
    // available, the extent is 0 and nothing is drawn.
    WindowManager& user = rt.platform.user();
    Gdi& gdi = rt.platform.gdi();
    const HWND window = current_window_handle(rt);
    const HDC hdc = user.GetDC(window);
    if (!hdc) return 0;
    std::uint32_t extent = 0;
    if (at) {
        // Drawn text uses the screen's current colours, the same ones fn_draw_text records next to
        // it.
        gdi.SetBkColor(hdc, rt.screen.BackColor);
        gdi.SetTextColor(hdc, rt.screen.TextColor);
        extent = DrawTextAt(rt, at->x, at->y, text, rt.fonts.TextFont, hdc);
    } else {
        extent = MeasureText(rt, text, rt.fonts.TextFont, hdc);
    }
    user.ReleaseDC(window, hdc);
    return extent;
}

}  // namespace

void op_font(ScreenRuntime& rt) {
    // Moves past the opcode before its operand is evaluated.
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    FontSelection font;
    // The program numbers face and size from 1, while the selection stores them from 0. Style is
    // kept as given.
    font.face = static_cast<std::int16_t>(to_integer(number_argument(rt, 3, 0)) - 1);
    font.size = static_cast<std::int16_t>(to_integer(number_argument(rt, 3, 1)) - 1);
    font.style = to_integer(number_argument(rt, 3, 2));
    rt.fonts.Selection = font;
    // Only the usual 512 free bytes are reserved, which is enough because a Z record is 7 bytes.
    ReserveDisplayList(rt);
    // The Z record is written before the fonts are rebuilt, so a replay switches fonts at the same
    // point in the list.
    AppendFontRecord(rt, font);
    select_fonts(rt, font);
}

void fn_draw_text(ScreenRuntime& rt) {
    // There are two number arguments, x and y, and one string argument.
    const POINT at{to_integer(number_argument(rt, 2, 0)), to_integer(number_argument(rt, 2, 1))};
    std::string_view text = as_text(string_argument(rt, 1, 0).bytes());
    // The text is cut at an embedded 0 byte, because the T record ends its text with one.
    text = text.substr(0, text.find('\0'));
    // The room is 1 for the letter, 4 for x and y, 16 for two doubles, the text and its 0 byte,
    // plus 7 for a Z record that may come first. A 5-byte text needs 34.
    ReserveDisplayList(rt, 1 + 4 + 16 + text.size() + 1 + 7);
    // A font chosen while another window was current: this list learns of it first.
    if (current_display_list(rt).last_font != rt.fonts.Selection) {
        AppendFontRecord(rt, rt.fonts.Selection);
    }
    AppendByte(rt, 'T');
    AppendWord(rt, static_cast<std::uint16_t>(at.x));
    AppendWord(rt, static_cast<std::uint16_t>(at.y));
    // The text is drawn with the same colours and font that are recorded, so a replay draws it the
    // same way.
    const std::uint32_t extent = text_extent(rt, text, at);
    AppendDouble(rt, rt.screen.TextColor);
    AppendDouble(rt, rt.screen.BackColor);
    AppendBytes(rt, text);
    AppendByte(rt, 0);
    // The string argument is dropped before the extent is given back.
    drop_strings(rt, 1);
    give_number(rt, 2, extent);
}

void fn_text_extent(ScreenRuntime& rt) {
    std::string_view text = as_text(string_argument(rt, 1, 0).bytes());
    const std::uint32_t extent = text_extent(rt, text, std::nullopt);
    drop_strings(rt, 1);
    give_number(rt, 0, extent);
}

void fn_font_count(ScreenRuntime& rt) {
    give_number(rt, 0, rt.fonts.FontFaceCount);
}

void fn_font_size_count(ScreenRuntime& rt) {
    const auto face = table_index(number_argument(rt, 1, 0), kFontFaces);
    give_number(rt, 1, face ? rt.fonts.FontSizeCount[*face] : 0);
}

void fn_font_size(ScreenRuntime& rt) {
    const auto face = table_index(number_argument(rt, 2, 0), kFontFaces);
    const auto size = table_index(number_argument(rt, 2, 1), kFontSizes);
    give_number(rt, 2, face && size ? rt.fonts.FontSizeTable[*face][*size] : 0);
}

void fn_font_name(ScreenRuntime& rt) {
    const auto face = table_index(number_argument(rt, 1, 0), kFontFaces);
    // Face names are stored 0-terminated, so data() reads up to the terminator. An unknown face
    // gives an empty name.
    const std::string_view name = face ? rt.fonts.FontFaceTable[*face].name.data() : "";
    drop_numbers(rt, 1);
    give_string(rt, MakeTemporary(name));
}

void fn_font_current(ScreenRuntime& rt) {
    give_number(rt, 0, rt.fonts.Selection.face);
}

void fn_display_list(ScreenRuntime& rt) {
    const DisplayList& list = current_display_list(rt);
    // Only bytes inside the block are given back.
    const std::size_t used = std::min(list.used, list.block.size());
    // A list longer than 65535 bytes raises OutOfStringSpace, and an empty string is still given
    // as the result.
    if (used > kMaxStringLength) {
        raise_error(rt, errors::OutOfStringSpace);
        give_string(rt, StringTemporary{});
        return;
    }
    give_bytes(rt, std::span<const std::uint8_t>(list.block.data(), used));
}

}  // namespace kova
