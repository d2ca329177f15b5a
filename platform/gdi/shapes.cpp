// Lines, rectangles, ellipses, arcs, pie slices, pixels and fills.
#include <algorithm>
#include <utility>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

// Lets callers pass corners either way round: (8, 2, 1, 5) becomes (1, 2, 8, 5).
RECT ordered(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

}  // namespace

// Returns the previous position packed as y in the high 16 bits and x in the low 16 bits. Each
// value is cut to 16 bits, so (-1, 2) comes back as 0x0002FFFF. An unknown DC returns 0, the same
// value as position (0, 0).
std::uint32_t Gdi::MoveTo(HDC hdc, int x, int y) {
    DeviceContext* context = dc(hdc);
    if (!context) return 0;
    const POINT old = std::exchange(context->position, POINT{x, y});
    return static_cast<std::uint32_t>((old.y & 0xFFFF) << 16 | (old.x & 0xFFFF));
}

BOOL Gdi::LineTo(HDC hdc, int x, int y) {
    auto target = canvas(hdc);
    if (!target) return 0;
    DeviceContext& context = *dc(hdc);
    // The position moves to (x, y) even when the pen draws nothing, so the next LineTo starts from
    // here.
    const POINT from = std::exchange(context.position, POINT{x, y});
    if (auto color = pen_color(context)) {
        draw_line(*target, from, POINT{x, y}, *color, pen_width(context));
    }
    return 1;
}

BOOL Gdi::Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto target = canvas(hdc);
    if (!target) return 0;
    const DeviceContext& context = *dc(hdc);
    const RECT box = ordered(left, top, right, bottom);
    const auto outline = pen_color(context);
    // The pen width is capped by the horizontal extent only. For a box 5 wide, (5 + 1) / 2 = 3, so
    // a pen of 10 draws 3. With no pen colour the width is 0, and the interior takes the whole
    // box.
    const int width = outline ? std::min(pen_width(context), (box.right - box.left + 1) / 2) : 0;
    if (auto fill = brush_color(context.brush)) {
        // The interior is inset by the outline width. The four bands below cover the border that
        // is left, so fill and outline together cover the box.
        target->fill(RECT{box.left + width, box.top + width, box.right - width, box.bottom - width},
                     *fill);
    }
    if (outline && width > 0) {
        target->fill(RECT{box.left, box.top, box.right, box.top + width}, *outline);
        target->fill(RECT{box.left, box.bottom - width, box.right, box.bottom}, *outline);
        target->fill(RECT{box.left, box.top, box.left + width, box.bottom}, *outline);
        target->fill(RECT{box.right - width, box.top, box.right, box.bottom}, *outline);
    }
    return 1;
}

// Shared by Ellipse, Arc and Pie. When rays are given, only the part swept between the two ray
// points is drawn. When filled is set, the brush interior is drawn, and for a slice the two radii
// are drawn too.
BOOL Gdi::draw_ellipse_shape(HDC hdc, RECT box, std::optional<std::pair<POINT, POINT>> rays,
                             bool filled) {
    auto target = canvas(hdc);
    if (!target) return 0;
    const DeviceContext& context = *dc(hdc);
    const EllipseMask ellipse(box);
    std::optional<Sweep> sweep;
    if (rays) sweep.emplace(ellipse, rays->first, rays->second);
    // The part pointer is null for a whole ellipse, so the fill and outline helpers cover all of
    // it.
    const Sweep* part = sweep ? &*sweep : nullptr;
    if (filled) {
        if (auto fill = brush_color(context.brush)) {
            fill_ellipse_interior(*target, ellipse, part, *fill);
        }
    }
    const auto outline = pen_color(context);
    // Having no pen still counts as success; only the fill, if any, was drawn.
    if (!outline) return 1;
    draw_ellipse_outline(*target, ellipse, part, *outline);
    if (filled && sweep) {
        // The two radii close the slice.
        const POINT centre = ellipse.centre();
        for (double angle : {sweep->start(), sweep->end()}) {
            const POINT edge = ellipse.edge_point(angle);
            draw_line(*target, centre, edge, *outline, 1);
            target->plot(edge.x, edge.y, *outline);
        }
    }
    return 1;
}

BOOL Gdi::Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return draw_ellipse_shape(hdc, ordered(left, top, right, bottom), std::nullopt, true);
}

BOOL Gdi::Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return draw_ellipse_shape(hdc, ordered(left, top, right, bottom),
                              std::pair{POINT{x1, y1}, POINT{x2, y2}}, false);
}

BOOL Gdi::Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return draw_ellipse_shape(hdc, ordered(left, top, right, bottom),
                              std::pair{POINT{x1, y1}, POINT{x2, y2}}, true);
}

// The colour is cut to its low 24 bits before plotting and is returned that way. A point the
// canvas reports as not visible gives CLR_INVALID and changes nothing.
COLORREF Gdi::SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto target = canvas(hdc);
    if (!target || !target->visible(x, y)) return CLR_INVALID;
    target->plot(x, y, color & 0xFFFFFF);
    return color & 0xFFFFFF;
}

COLORREF Gdi::GetPixel(HDC hdc, int x, int y) const {
    const DeviceContext* context = dc(hdc);
    if (!context || !context->surface) return CLR_INVALID;
    // Reads through a Canvas built from the DC's own surface, origin and clip. A DC with no
    // surface gives CLR_INVALID.
    const Canvas target{*context->surface, context->origin, context->clip};
    return target.get(x, y);
}

BOOL Gdi::FloodFill(HDC hdc, int x, int y, COLORREF border) {
    auto target = canvas(hdc);
    if (!target) return 0;
    const auto fill = brush_color(dc(hdc)->brush);
    // A brush with no colour makes the fill fail, as does an unknown DC.
    if (!fill) return 0;
    return flood_fill(*target, POINT{x, y}, border & 0xFFFFFF, *fill);
}

int Gdi::FillRect(HDC hdc, const RECT& rect, HBRUSH brush) {
    auto target = canvas(hdc);
    if (!target || !get<Brush>(brush)) return 0;
    // An unknown brush fails, but a known brush with no colour returns 1 and paints nothing.
    if (auto fill = brush_color(brush)) target->fill(rect, *fill);
    return 1;
}

}  // namespace platform
