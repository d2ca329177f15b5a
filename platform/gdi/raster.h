// The hard-edged pixel rules of the drawing calls: lines without their end point,
// ellipses and their arcs and pie slices, flood fill. Coordinates are logical: the
// canvas adds its origin and clips to its area. Every rule visits only the pixels it can
// show, so a shape far larger than the window costs no more than one that fits.
#pragma once

#include <optional>
#include <utility>

#include "platform/area.h"
#include "platform/gdi/surface.h"

namespace platform {

struct Canvas {
    Surface& surface;
    POINT origin;  // where logical (0, 0) lies on the surface
    Area clip;     // in surface pixels

    // The logical rectangle around every pixel that can show.
    RECT visible_bounds() const;
    bool visible(int x, int y) const;
    COLORREF get(int x, int y) const;
    void plot(int x, int y, COLORREF color);
    // Pixels x0 to x1 of row y, both included.
    void span(int y, int x0, int x1, COLORREF color);
    void fill(RECT rect, COLORREF color);
};

// A line of 1-pixel steps from `from` up to but not including `to`.
void draw_line(Canvas& canvas, POINT from, POINT to, COLORREF color, int width);

// The ellipse that fits in a bounding box whose right and bottom lie outside it.
class EllipseMask {
  public:
    explicit EllipseMask(RECT box);
    // The first and last pixel of row y inside the ellipse; none outside its rows.
    std::optional<std::pair<int, int>> span(int y) const;
    // The pixels of row y that are inside without touching the outside; none when all of
    // the row's pixels lie on the outline.
    std::optional<std::pair<int, int>> interior(int y) const;
    bool inside(int x, int y) const;
    bool on_outline(int x, int y) const;
    // The angle of (x, y) seen from the centre, counter-clockwise from the right, 0 to 2 pi.
    double angle_of(double x, double y) const;
    // Where a ray from the centre at `angle` leaves the ellipse.
    POINT edge_point(double angle) const;
    POINT centre() const;
    const RECT& box() const { return box_; }

  private:
    RECT box_;
    double cx_;
    double cy_;
    double rx_;
    double ry_;
};

// The part of an ellipse swept counter-clockwise from the ray through `start` to the ray
// through `end`; equal rays sweep the whole ellipse.
class Sweep {
  public:
    Sweep(const EllipseMask& ellipse, POINT start, POINT end);
    bool covers(int x, int y) const;
    double start() const { return start_; }
    double end() const { return end_; }

  private:
    const EllipseMask& ellipse_;
    double start_;
    double end_;
    double extent_;  // 0 = whole ellipse
};

void fill_ellipse_interior(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                           COLORREF color);
void draw_ellipse_outline(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                          COLORREF color);

// Fills the 4-connected area around `seed` that is not `border` coloured; false when the
// seed is outside the canvas or on the border colour.
bool flood_fill(Canvas& canvas, POINT seed, COLORREF border, COLORREF fill);

}  // namespace platform
