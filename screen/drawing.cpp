/*
 * Turns the fields of L, B, F, O, P and C records into GDI calls on a device context, and looks up
 * colour numbers in the screen palette. Each pen or brush is created for a single record and
 * wrapped in Selected. When the draw returns, Selected puts the previous object back and deletes
 * the new one. Circle records take their arc end points from the recorded centre, radius and
 * aspect, not from the bounding box.
 */
#include "screen/drawing.h"

#include <cmath>

#include "expressions/conversions.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

using namespace platform;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A pen or brush selected for one record, then put back and deleted.
class Selected {
  public:
    Selected(Gdi& gdi, HDC hdc, HGDIOBJ object)
        : gdi_(gdi), hdc_(hdc), object_(object), previous_(gdi.SelectObject(hdc, object)) {}
    ~Selected() {
        if (previous_) gdi_.SelectObject(hdc_, previous_);
        gdi_.DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    Gdi& gdi_;
    HDC hdc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

// The point of an angle: its sign does not move it.
POINT point_at(const CircleRecord& circle, double rx, double ry, double angle) {
    // Adding a quarter turn (2·atan 1) lets sin give the x offset and cos the y offset. Angle 0
    // gives (cx+rx, cy), and angle π/2 gives (cx, cy−ry).
    const double turned = std::fabs(angle) + 2 * std::atan(1.0);
    return POINT{to_integer(circle.cx + rx * std::sin(turned)),
                 to_integer(circle.cy + ry * std::cos(turned))};
}

}  // namespace

COLORREF palette_color(const ScreenRuntime& rt, std::uint8_t number) {
    // Masking with kPaletteSize - 1 keeps the index inside the palette; with 16 entries, number 17
    // gives entry 1.
    return rt.screen.Palette[number & (kPaletteSize - 1)];
}

void draw_line_record(ScreenRuntime& rt, HDC hdc, std::uint8_t letter, POINT from, POINT to,
                      std::uint8_t color) {
    Gdi& gdi = rt.platform.gdi();
    const COLORREF rgb = palette_color(rt, color);
    if (letter == 'F') {
        // Only a brush is selected, so the outline is drawn with whatever pen the context already
        // holds.
        const Selected brush(gdi, hdc, gdi.CreateSolidBrush(rgb));
        gdi.Rectangle(hdc, from.x, from.y, to.x, to.y);
        return;
    }
    // Only a pen is selected, so the inside of a B box is filled with the context's current brush.
    const Selected pen(gdi, hdc, gdi.CreatePen(PS_SOLID, 1, rgb));
    if (letter == 'B') {
        gdi.Rectangle(hdc, from.x, from.y, to.x, to.y);
    } else {
        gdi.MoveTo(hdc, from.x, from.y);
        gdi.LineTo(hdc, to.x, to.y);
    }
}

void draw_pixel_record(ScreenRuntime& rt, HDC hdc, POINT at, std::uint8_t color,
                       std::uint8_t form) {
    // Colour 0 takes no palette colour: form 1 draws black, and any other form draws white.
    const COLORREF rgb = color != 0 ? palette_color(rt, color) : form == 1 ? kBlack : kWhite;
    rt.platform.gdi().SetPixel(hdc, at.x, at.y, rgb);
}

void draw_fill_record(ScreenRuntime& rt, HDC hdc, POINT at, std::uint8_t border,
                      std::uint8_t fill) {
    Gdi& gdi = rt.platform.gdi();
    const COLORREF fill_rgb = fill != 0 ? palette_color(rt, fill) : kBlack;
    // A border of 0 fills up to the fill colour itself.
    const COLORREF border_rgb = border != 0 ? palette_color(rt, border) : fill_rgb;
    const Selected brush(gdi, hdc, gdi.CreateSolidBrush(fill_rgb));
    gdi.FloodFill(hdc, at.x, at.y, border_rgb);
}

void draw_circle_record(ScreenRuntime& rt, HDC hdc, const CircleRecord& circle) {
    Gdi& gdi = rt.platform.gdi();
    const COLORREF rgb = palette_color(rt, circle.color);
    // An aspect above 1 narrows x; otherwise y is scaled. With radius 100, aspect 2 gives rx 50
    // and ry 100, and aspect 0.5 gives rx 100 and ry 50.
    const double rx = circle.aspect > 1 ? circle.radius / circle.aspect : circle.radius;
    const double ry = circle.aspect > 1 ? circle.radius : circle.radius * circle.aspect;
    const POINT start = point_at(circle, rx, ry, circle.start);
    const POINT end = point_at(circle, rx, ry, circle.end);
    const RECT& box = circle.box;
    if (circle.fill != 0) {
        const Selected brush(gdi, hdc, gdi.CreateSolidBrush(rgb));
        // If either angle is exactly 0, the whole ellipse is drawn instead of a pie slice.
        if (circle.start == 0 || circle.end == 0) {
            gdi.Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        } else {
            gdi.Pie(hdc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
        }
        return;
    }
    // An unfilled circle is only an arc between the two angle points.
    const Selected pen(gdi, hdc, gdi.CreatePen(PS_SOLID, 1, rgb));
    gdi.Arc(hdc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    // Negative angles draw their radius too.
    for (const auto& [angle, point] :
         {std::pair{circle.start, start}, std::pair{circle.end, end}}) {
        if (angle < 0) {
            gdi.MoveTo(hdc, circle.cx, circle.cy);
            gdi.LineTo(hdc, point.x, point.y);
        }
    }
}

}  // namespace kova
