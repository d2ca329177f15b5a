// The replay: every record of the current window's list drawn again, from the start to
// the first 0 letter or the end of the used bytes, whichever comes first. A record cut
// short by the end ends the replay.
#include <bit>
#include <optional>
#include <span>
#include <string_view>

#include "expressions/conversions.h"
#include "screen/display_list.h"
#include "screen/drawing.h"
#include "screen/fonts.h"
#include "screen/screen_runtime.h"
#include "screen/window_repaint.h"

namespace kova {
namespace {

using namespace platform;

class RecordReader {
  public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return position_ >= bytes_.size(); }
    // Whether `count` more bytes are there to read.
    bool holds(std::size_t count) const { return bytes_.size() - position_ >= count; }
    std::uint8_t byte() { return bytes_[position_++]; }
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    std::int16_t integer() { return static_cast<std::int16_t>(word()); }
    POINT point() {
        const int x = integer();
        return POINT{x, integer()};
    }
    double real() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t{byte()} << (8 * i);
        return std::bit_cast<double>(bits);
    }
    // The text up to its 0 byte, which is passed over; none when the list ends first.
    std::optional<std::string_view> text() {
        const std::span<const std::uint8_t> rest = bytes_.subspan(position_);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == 0) {
                position_ += i + 1;
                return std::string_view(reinterpret_cast<const char*>(rest.data()), i);
            }
        }
        return std::nullopt;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// RGB values travel as doubles holding their 32 bits.
COLORREF color_of(double value) {
    return static_cast<COLORREF>(low_bits_of_truncated(value));
}

// Draws one record whose letter has been read; false when the record is cut short.
bool replay_record(ScreenRuntime& rt, HDC hdc, std::uint8_t letter, RecordReader& in) {
    Gdi& gdi = rt.platform.gdi();
    const std::size_t size = display_record_size(letter);
    if (size == 0) return true;  // stands for nothing: only the letter is consumed
    if (!in.holds(size - 1)) return false;
    switch (letter) {
        case 'L':
        case 'B':
        case 'F': {
            const POINT from = in.point();
            const POINT to = in.point();
            draw_line_record(rt, hdc, letter, from, to, in.byte());
            return true;
        }
        case 'O': {
            const POINT at = in.point();
            const std::uint8_t color = in.byte();
            draw_pixel_record(rt, hdc, at, color, in.byte());
            return true;
        }
        case 'P': {
            const POINT at = in.point();
            const std::uint8_t border = in.byte();
            draw_fill_record(rt, hdc, at, border, in.byte());
            return true;
        }
        case 'C': {
            CircleRecord circle;
            circle.fill = in.byte();
            const POINT top_left = in.point();
            const POINT bottom_right = in.point();
            circle.box = RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
            circle.start = in.real();
            circle.end = in.real();
            circle.aspect = in.real();
            circle.cx = in.integer();
            circle.cy = in.integer();
            circle.radius = in.integer();
            circle.color = in.byte();
            draw_circle_record(rt, hdc, circle);
            return true;
        }
        case 'T': {
            const POINT at = in.point();
            const COLORREF text_color = color_of(in.real());
            const COLORREF back_color = color_of(in.real());
            const auto text = in.text();
            if (!text) return false;
            gdi.SetTextColor(hdc, text_color);
            gdi.SetBkColor(hdc, back_color);
            DrawTextAt(rt, at.x, at.y, *text, rt.fonts.TextFont, hdc);
            return true;
        }
        case 'Z': {
            FontSelection font;
            font.face = in.integer();
            font.size = in.integer();
            font.style = in.integer();
            select_fonts(rt, font);
            return true;
        }
        default: {  // M
            const POINT at = in.point();
            const std::uint16_t slot = in.word();
            if (rt.paint_hooks.draw_bitmap) rt.paint_hooks.draw_bitmap(rt, hdc, at.x, at.y, slot);
            return true;
        }
    }
}

}  // namespace

void ReplayDisplayList(ScreenRuntime& rt, HDC hdc) {
    const DisplayList& list = current_display_list(rt);
    const std::span<const std::uint8_t> used(list.block.data(),
                                             std::min(list.used, list.block.size()));
    select_fonts(rt, list.first_font);
    RecordReader in(used);
    while (!in.at_end()) {
        const std::uint8_t letter = in.byte();
        if (letter == 0 || !replay_record(rt, hdc, letter, in)) return;
    }
}

}  // namespace kova
