/*
 * Places a byte string as cairo glyphs. lay_out goes byte by byte through the font's glyph table,
 * moving a pen and gathering an ink box with a margin for rounding. When a byte does not map to a
 * single glyph, it starts over with lay_out_directly, which converts the whole text to UTF-8 (OEM
 * or ANSI, as the font says) and lets cairo map it, giving no ink box. Both measure the width from
 * the start x to the end of the last glyph's advance.
 */
#include "platform/gdi/text_layout.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

int width_to_end(const RealizedFont& font, const cairo_glyph_t& last, double x) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font.scaled(), &last, 1, &extents);
    // Rounds to the nearest whole pixel: with x = 10, a last glyph at 40.2 and an advance of 7,
    // the width is 37.
    return static_cast<int>(std::lround(last.x + extents.x_advance - x));
}

}  // namespace

Layout lay_out_directly(const RealizedFont& font, std::string_view text, double x,
                        double baseline) {
    Layout layout;
    // Empty text gives no glyphs, a width of 0 and no ink.
    if (text.empty()) return layout;
    const std::string utf8 = font.oem() ? oem_to_utf8(text) : ansi_to_utf8(text);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font.scaled(), x, baseline, utf8.data(),
                                         static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
        // If cairo fails, the result is an empty layout with a width of 0 and no ink.
        return layout;
    }
    // cairo allocates the glyph array itself, so it is copied out and then released with
    // cairo_glyph_free.
    layout.glyphs.assign(glyphs, glyphs + count);
    cairo_glyph_free(glyphs);
    if (count > 0) layout.width = width_to_end(font, layout.glyphs.back(), x);
    return layout;
}

Layout lay_out(const RealizedFont& font, std::string_view text, double x, double baseline,
               Glyphs which) {
    Layout layout;
    if (text.empty()) return layout;
    layout.glyphs.reserve(text.size());
    cairo_glyph_t pen{0, x, baseline};
    cairo_glyph_t last = pen;
    // Glyphs are placed on whole pixels, a pixel at most from where they stand.
    constexpr int kRounding = 2;
    RECT ink{};
    for (const char ch : text) {
        const ByteGlyph& glyph = font.byte_glyph(static_cast<std::uint8_t>(ch));
        if (!glyph.single) {
            // Everything gathered so far is dropped; the direct layout has no ink, so TextOut
            // draws it without the clip test.
            layout = lay_out_directly(font, text, x, baseline);
            return layout;
        }
        last = cairo_glyph_t{glyph.index, pen.x, pen.y};
        // last is updated for blank glyphs too, so the width reaches past trailing spaces in
        // either mode.
        if (which == Glyphs::All || glyph.inked()) layout.glyphs.push_back(last);
        if (glyph.inked()) {
            const double left = pen.x + glyph.ink.x_bearing;
            const double top = pen.y + glyph.ink.y_bearing;
            // A glyph with left edge 3.4 and width 5 gives columns floor(3.4) - 2 = 1 to ceil(8.4)
            // + 2 = 11.
            ink = unite(ink, RECT{static_cast<int>(std::floor(left)) - kRounding,
                                  static_cast<int>(std::floor(top)) - kRounding,
                                  static_cast<int>(std::ceil(left + glyph.ink.width)) + kRounding,
                                  static_cast<int>(std::ceil(top + glyph.ink.height)) + kRounding});
        }
        pen.x += glyph.x_advance;
        pen.y += glyph.y_advance;
    }
    layout.width = width_to_end(font, last, x);
    // With no inked glyph, ink holds an empty RECT, and unite lets TextOut's reach fall back to
    // the cells and lines.
    layout.ink = ink;
    return layout;
}

}  // namespace platform
