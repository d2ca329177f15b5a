// Text output, measurement and font enumeration.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text_layout.h"

namespace platform {
namespace {

// Whether a rectangle `origin` away from the surface's pixels touches the clip.
bool reaches_clip(const Area& clip, POINT origin, const RECT& rect) {
    // The clip is in surface pixels and rect is in DC coordinates, so rect is moved by the origin
    // before testing.
    const RECT on_surface = offset(rect, origin.x, origin.y);
    return std::any_of(clip.rects().begin(), clip.rects().end(),
                       [&](const RECT& piece) { return !is_empty(intersect(piece, on_surface)); });
}

void set_source(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

}  // namespace

// A DC whose font handle is missing or not a font uses the stock SYSTEM_FONT, which is realised on
// every call. A real font is realised once and kept in font->realized.
std::shared_ptr<RealizedFont> Gdi::font_of(const DeviceContext& context) {
    auto it = objects_.find(context.font);
    Font* font = it == objects_.end() ? nullptr : std::get_if<Font>(&it->second);
    if (!font) return fonts_.realize(std::get<Font>(objects_.at(stock_[SYSTEM_FONT])).font);
    if (!font->realized) font->realized = fonts_.realize(font->font);
    return font->realized;
}

BOOL Gdi::TextOut(HDC hdc, int x, int y, std::string_view text) {
    DeviceContext* context = dc(hdc);
    if (!context || !context->surface) return 0;
    const auto font = font_of(*context);
    const TEXTMETRIC& metrics = font->metrics();
    // y is the top of the text cell, so the baseline sits one ascent below it. Inked leaves blank
    // glyphs out of the list.
    const Layout layout = lay_out(*font, text, x, y + metrics.tmAscent, Glyphs::Inked);
    const RECT cells{x, y, x + layout.width, y + metrics.tmHeight};

    // Underline just below the baseline, strike-out through the middle of the lower case.
    const int thickness = std::max(1, metrics.tmHeight / 16);
    std::vector<RECT> lines;
    for (auto [wanted, line_y] :
         {std::pair{metrics.tmUnderlined != 0, y + metrics.tmAscent + 1},
          std::pair{metrics.tmStruckOut != 0, y + metrics.tmAscent - metrics.tmAscent / 3}}) {
        if (wanted) lines.push_back(RECT{cells.left, line_y, cells.right, line_y + thickness});
    }

    Surface& surface = *context->surface;
    // A layout with no ink (one from lay_out_directly) skips this test and is always drawn.
    if (layout.ink) {
        RECT reach = unite(cells, *layout.ink);
        for (const RECT& line : lines)
            reach = unite(reach, line);
        if (!reaches_clip(context->clip, context->origin, reach)) {
            // Text below a window's edge leaves every pixel as it was.
            surface.touch();
            return 1;
        }
    }
    cairo_t* cr = cairo_create(surface.begin_cairo());
    // The clip is set before the translation, so its rectangles stay in surface pixels while the
    // drawing below is in DC coordinates moved by the origin.
    for (const RECT& piece : context->clip.rects()) {
        cairo_rectangle(cr, piece.left, piece.top, piece.right - piece.left,
                        piece.bottom - piece.top);
    }
    cairo_clip(cr);
    cairo_translate(cr, context->origin.x, context->origin.y);
    // Antialiasing is turned off, so glyph edges and the line fills come out hard-edged.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // In OPAQUE mode the background covers the whole cell box before the glyphs are drawn over it.
    if (context->bk_mode == OPAQUE) {
        set_source(cr, context->bk_color);
        cairo_rectangle(cr, cells.left, cells.top, cells.right - cells.left,
                        cells.bottom - cells.top);
        cairo_fill(cr);
    }
    set_source(cr, context->text_color);
    cairo_set_scaled_font(cr, font->scaled());
    cairo_show_glyphs(cr, layout.glyphs.data(), static_cast<int>(layout.glyphs.size()));
    for (const RECT& line : lines) {
        cairo_rectangle(cr, line.left, line.top, line.right - line.left, line.bottom - line.top);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    surface.end_cairo();
    return 1;
}

std::uint32_t Gdi::GetTextExtent(HDC hdc, std::string_view text) {
    const DeviceContext* context = dc(hdc);
    if (!context) return 0;
    const auto font = font_of(*context);
    const int width = lay_out(*font, text, 0, 0, Glyphs::All).width;
    // The font height is packed in the high 16 bits and the width in the low 16 bits, each cut to
    // 16 bits.
    return static_cast<std::uint32_t>((font->metrics().tmHeight & 0xFFFF) << 16 | (width & 0xFFFF));
}

BOOL Gdi::GetTextMetrics(HDC hdc, TEXTMETRIC& metrics) {
    const DeviceContext* context = dc(hdc);
    if (!context) return 0;
    metrics = font_of(*context)->metrics();
    return 1;
}

int Gdi::EnumFonts(HDC hdc, std::optional<std::string_view> face, const FONTENUMPROC& callback,
                   LPARAM data) {
    if (!dc(hdc)) return 0;
    int answer = 1;
    for (const FaceDescription& description : fonts_.faces()) {
        // Case is ignored byte by byte, and the names must also be the same length.
        if (face && !std::equal(face->begin(), face->end(), description.face_name.begin(),
                                description.face_name.end(), [](char a, char b) {
                                    return std::tolower(static_cast<unsigned char>(a)) ==
                                           std::tolower(static_cast<unsigned char>(b));
                                })) {
            continue;
        }
        // Once per face, or once per height of the face asked for.
        const auto heights = face ? description.heights : description.heights.first(1);
        for (std::int16_t height : heights) {
            const LOGFONT font = FontCatalog::logical_font(description, height);
            answer = callback(font, fonts_.realize(font)->metrics(), description.font_type, data);
            // A zero from the callback stops enumeration at once. Otherwise the last callback's
            // value is returned, or 1 if none ran.
            if (answer == 0) return 0;
        }
    }
    return answer;
}

}  // namespace platform
