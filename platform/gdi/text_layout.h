// Where the glyphs of a text go: each byte becomes a glyph of the font, placed where the
// pen stands after the glyphs before it.
#pragma once

#include <cairo.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/font_catalog.h"

namespace platform {

struct Layout {
    std::vector<cairo_glyph_t> glyphs;
    int width = 0;  // whole pixels from the start to where the pen ends
    // Pixels the glyphs may colour, with a margin for rounding; none when not known.
    std::optional<RECT> ink;
};

enum class Glyphs { All, Inked };

// From (x, baseline), byte by byte through the font's table of bytes. Glyphs::Inked
// leaves out the glyphs that draw nothing (spaces); the pen moves past them all the same.
Layout lay_out(const RealizedFont& font, std::string_view text, double x, double baseline,
               Glyphs which);
// The whole text through the font's own mapping of characters: what the table must give.
Layout lay_out_directly(const RealizedFont& font, std::string_view text, double x, double baseline);

}  // namespace platform
