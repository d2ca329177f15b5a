/*
 * Turns drawing requests in logical coordinates into pixel writes through a Canvas, which adds its
 * origin and keeps writes inside the clip. Lines, ellipse outlines, ellipse interiors and flood
 * fills each first ask for the visible bounds, then walk only the steps, rows or pixels within
 * them. EllipseMask gives each row's run of inside pixels, and the interior and outline are
 * derived from these runs. A Sweep narrows them to an angular range. Flood fill reads the visible
 * pixels once into a map and fills run by run.
 */
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// std::fmod keeps the sign of its first argument, so a negative result is shifted up once: -pi/2
// becomes 3pi/2.
double normalised(double angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

// The clip bounds are cut to the surface and moved back to logical coordinates. With origin (10,
// 20) on a 100 by 50 surface clipped to all of it, the result is (-10, -20, 90, 30).
RECT Canvas::visible_bounds() const {
    const RECT on_surface = intersect(clip.bounds(), RECT{0, 0, surface.width(), surface.height()});
    return offset(on_surface, -origin.x, -origin.y);
}

bool Canvas::visible(int x, int y) const {
    const int sx = x + origin.x;
    const int sy = y + origin.y;
    return clip.contains(sx, sy) && surface.contains(sx, sy);
}

COLORREF Canvas::get(int x, int y) const {
    if (!visible(x, y)) return CLR_INVALID;
    return surface.pixel(x + origin.x, y + origin.y);
}

void Canvas::plot(int x, int y, COLORREF color) {
    if (visible(x, y)) surface.set_pixel(x + origin.x, y + origin.y, color);
}

void Canvas::span(int y, int x0, int x1, COLORREF color) {
    if (x0 > x1) std::swap(x0, x1);
    fill(RECT{x0, y, x1 + 1, y + 1}, color);
}

// The rectangle is written once for each clip piece it overlaps, each part cut to that piece.
void Canvas::fill(RECT rect, COLORREF color) {
    const RECT wanted = offset(rect, origin.x, origin.y);
    for (const RECT& piece : clip.rects()) {
        const RECT on_surface = intersect(wanted, piece);
        if (!is_empty(on_surface)) surface.fill(on_surface, color);
    }
}

void draw_line(Canvas& canvas, POINT from, POINT to, COLORREF color, int width) {
    // One pixel per step along the major axis, the minor coordinate rounded; the last
    // point is left out. Only the steps whose major coordinate can show are taken.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    // Ties go to x, so a 45-degree line steps along x.
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = x_major ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = x_major ? std::abs(dy) : std::abs(dx);
    const int major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    const int major_from = x_major ? from.x : from.y;
    const int minor_from = x_major ? from.y : from.x;
    // Pixels the pen covers before its centre: width 3 covers -1 to +1, and width 4 covers -1 to
    // +2.
    const int before = (width - 1) / 2;
    const RECT view = canvas.visible_bounds();
    if (is_empty(view) || major == 0) return;
    // The view is widened by the pen width so that thick squares centred just outside it still
    // paint their overlap.
    const std::int64_t low = (x_major ? view.left : view.top) - width;
    const std::int64_t high = (x_major ? view.right : view.bottom) + width;
    // Steps i put the major coordinate at major_from + major_step * i.
    std::int64_t first = major_step > 0 ? low - major_from : major_from - high;
    std::int64_t last = major_step > 0 ? high - major_from : major_from - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, major - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const int a = static_cast<int>(major_from + major_step * i);
        // Rounds i * minor / major to the nearest integer, halves upward. From (0, 0) to (4, 1),
        // steps 0 to 3 get minor offsets 0, 0, 1 and 1. The minor coordinate is not checked
        // against the view: plot and fill discard it.
        const int b =
            static_cast<int>(minor_from + minor_step * ((2 * i * minor + major) / (2 * major)));
        const POINT p = x_major ? POINT{a, b} : POINT{b, a};
        if (width <= 1) {
            canvas.plot(p.x, p.y, color);
        } else {
            canvas.fill(
                RECT{p.x - before, p.y - before, p.x - before + width, p.y - before + width},
                color);
        }
    }
}

EllipseMask::EllipseMask(RECT box) : box_(box) {
    if (box_.left > box_.right) std::swap(box_.left, box_.right);
    if (box_.top > box_.bottom) std::swap(box_.top, box_.bottom);
    // The box is ordered first. Centre and radii are measured between the centres of the first and
    // last pixels, so box (0, 0, 5, 3) gives centre (2, 1) and radii 2 and 1.
    cx_ = (static_cast<double>(box_.left) + box_.right - 1) / 2.0;
    cy_ = (static_cast<double>(box_.top) + box_.bottom - 1) / 2.0;
    rx_ = (static_cast<double>(box_.right) - box_.left - 1) / 2.0;
    ry_ = (static_cast<double>(box_.bottom) - box_.top - 1) / 2.0;
}

std::optional<std::pair<int, int>> EllipseMask::span(int y) const {
    if (y < box_.top || y >= box_.bottom) return std::nullopt;
    const double dy = ry_ > 0 ? (y - cy_) / ry_ : 0.0;
    const double dx = rx_ * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // A pixel counts as inside when it lies within half a pixel past the ideal edge, clamped to
    // the box. In box (0, 0, 5, 3), row 0 gives 2 to 2 and row 1 gives 0 to 4.
    const int x0 = std::max(box_.left, static_cast<int>(std::ceil(cx_ - dx - 0.5)));
    const int x1 = std::min(box_.right - 1, static_cast<int>(std::floor(cx_ + dx + 0.5)));
    if (x0 > x1) return std::nullopt;
    return std::pair{x0, x1};
}

// Interior needs the row neighbours on both sides and the pixels directly above and below to be
// inside. The first and last rows never qualify. In the 5 by 3 box, row 1 gives max(1, 2, 2) to
// min(3, 2, 2): just pixel 2.
std::optional<std::pair<int, int>> EllipseMask::interior(int y) const {
    const auto row = span(y);
    const auto above = span(y - 1);
    const auto below = span(y + 1);
    if (!row || !above || !below) return std::nullopt;
    const int x0 = std::max({row->first + 1, above->first, below->first});
    const int x1 = std::min({row->second - 1, above->second, below->second});
    if (x0 > x1) return std::nullopt;
    return std::pair{x0, x1};
}

bool EllipseMask::inside(int x, int y) const {
    const auto row = span(y);
    return row && x >= row->first && x <= row->second;
}

bool EllipseMask::on_outline(int x, int y) const {
    const auto inner = interior(y);
    return inside(x, y) && !(inner && x >= inner->first && x <= inner->second);
}

double EllipseMask::angle_of(double x, double y) const {
    return normalised(std::atan2(cy_ - y, x - cx_));
}

POINT EllipseMask::edge_point(double angle) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Radii of at least half a pixel keep the division finite for boxes one pixel wide or tall. t
    // is the centre-to-edge distance along the ray, from the ellipse equation in polar form.
    const double rx = std::max(rx_, 0.5);
    const double ry = std::max(ry_, 0.5);
    const double t = 1.0 / std::sqrt((c * c) / (rx * rx) + (s * s) / (ry * ry));
    return POINT{static_cast<int>(std::lround(cx_ + t * c)),
                 static_cast<int>(std::lround(cy_ - t * s))};
}

POINT EllipseMask::centre() const {
    return POINT{static_cast<int>(std::lround(cx_)), static_cast<int>(std::lround(cy_))};
}

// The ellipse is held by reference and must outlive the sweep. Equal start and end angles give
// extent 0.
Sweep::Sweep(const EllipseMask& ellipse, POINT start, POINT end)
    : ellipse_(ellipse),
      start_(ellipse.angle_of(start.x, start.y)),
      end_(ellipse.angle_of(end.x, end.y)),
      extent_(normalised(end_ - start_)) {}

bool Sweep::covers(int x, int y) const {
    if (extent_ == 0) return true;
    // Measuring from the start lets sweeps cross angle 0. Start 3pi/2 and end pi/2 give extent pi,
    // and a pixel at angle 0 lies pi/2 past the start, so it is covered.
    return normalised(ellipse_.angle_of(x, y) - start_) <= extent_;
}

namespace {

// Pixels x0 to x1 of row y that the sweep covers, limited to what can show.
void sweep_run(Canvas& canvas, const RECT& view, int y, int x0, int x1, const Sweep* sweep,
               COLORREF color) {
    // The run is cut to the visible columns before the per-pixel angle tests, so a huge ellipse
    // costs only its visible width.
    x0 = std::max(x0, view.left);
    x1 = std::min(x1, view.right - 1);
    if (x0 > x1) return;
    if (!sweep) {
        canvas.span(y, x0, x1, color);
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        if (sweep->covers(x, y)) canvas.plot(x, y, color);
    }
}

// The rows of the ellipse that can show.
std::pair<int, int> visible_rows(const EllipseMask& ellipse, const RECT& view) {
    return {std::max(ellipse.box().top, view.top), std::min(ellipse.box().bottom, view.bottom)};
}

}  // namespace

// Paints only interior pixels. draw_ellipse_outline paints the rest of each span, so together they
// cover every inside pixel once.
void fill_ellipse_interior(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                           COLORREF color) {
    const RECT view = canvas.visible_bounds();
    const auto [top, bottom] = visible_rows(ellipse, view);
    for (int y = top; y < bottom; ++y) {
        if (const auto inner = ellipse.interior(y)) {
            sweep_run(canvas, view, y, inner->first, inner->second, sweep, color);
        }
    }
}

void draw_ellipse_outline(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                          COLORREF color) {
    const RECT view = canvas.visible_bounds();
    const auto [top, bottom] = visible_rows(ellipse, view);
    for (int y = top; y < bottom; ++y) {
        const auto row = ellipse.span(y);
        if (!row) continue;
        const auto inner = ellipse.interior(y);
        if (!inner) {
            sweep_run(canvas, view, y, row->first, row->second, sweep, color);
            continue;
        }
        sweep_run(canvas, view, y, row->first, inner->first - 1, sweep, color);
        sweep_run(canvas, view, y, inner->second + 1, row->second, sweep, color);
    }
}

namespace {

// What each pixel of the visible rectangle is to a flood fill, read from the surface once:
// a fill touches every pixel several times, and asking the clip each time costs a search
// through its pieces. A blocked frame one pixel wide around the rectangle lets every
// neighbour of a fillable pixel be asked without a bounds check.
class FillMap {
  public:
    enum : std::uint8_t { kBlocked, kFillable, kFilled };

    FillMap(const Canvas& canvas, COLORREF border) {
        const POINT origin = canvas.origin;
        const RECT view = canvas.visible_bounds();
        // The map covers the visible rectangle plus the frame, in logical coordinates. Cells start
        // blocked, so pixels outside every clip piece or outside the surface stay blocked.
        corner_ = POINT{view.left - 1, view.top - 1};
        width_ = view.right - view.left + 2;
        cells_.assign(
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(view.bottom - view.top + 2),
            kBlocked);
        const RECT on_surface = RECT{0, 0, canvas.surface.width(), canvas.surface.height()};
        for (const RECT& piece : canvas.clip.rects()) {
            const RECT shown = intersect(piece, on_surface);
            for (int sy = shown.top; sy < shown.bottom; ++sy) {
                const std::uint32_t* row = canvas.surface.row(sy);
                // The cell is found by logical position, that is the surface position less the
                // origin. Cells and pixels then advance together along the row.
                std::uint8_t* cell = &cells_[index(shown.left - origin.x, sy - origin.y)];
                for (int sx = shown.left; sx < shown.right; ++sx, ++cell)
                    *cell = from_pixel(row[sx]) == border ? kBlocked : kFillable;
            }
        }
    }

    // Only for pixels of the visible rectangle and their neighbours.
    bool fillable(int x, int y) const { return cells_[index(x, y)] == kFillable; }
    void mark_filled(int y, int left, int right) {
        std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(left, y)), right - left + 1,
                    kFilled);
    }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - corner_.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x - corner_.x);
    }

    POINT corner_;  // logical position of the frame's top-left cell
    int width_;
    std::vector<std::uint8_t> cells_;
};

}  // namespace

bool flood_fill(Canvas& canvas, POINT seed, COLORREF border, COLORREF fill) {
    const COLORREF seed_color = canvas.get(seed.x, seed.y);
    if (seed_color == CLR_INVALID || seed_color == border) return false;
    // Filled pixels are marked, so a fill colour equal to neither colour still ends.
    FillMap map(canvas, border);
    // An explicit stack rather than recursion. Seeds may be pushed twice or get filled by a
    // neighbouring run before they are popped, and the fillable check skips them.
    std::vector<POINT> pending{seed};
    while (!pending.empty()) {
        const POINT p = pending.back();
        pending.pop_back();
        if (!map.fillable(p.x, p.y)) continue;
        int left = p.x;
        int right = p.x;
        while (map.fillable(left - 1, p.y))
            --left;
        while (map.fillable(right + 1, p.y))
            ++right;
        map.mark_filled(p.y, left, right);
        // Every pixel of the run is visible, so it goes to the surface in one piece.
        canvas.surface.fill(
            offset(RECT{left, p.y, right + 1, p.y + 1}, canvas.origin.x, canvas.origin.y), fill);
        // Only cells directly above and below the run are looked at, so the fill is 4-connected
        // and diagonal neighbours are never reached.
        for (int y : {p.y - 1, p.y + 1}) {
            // Above a run from 3 to 7 with fillable cells at 3, 4, 6 and 7, seeds go to 3 and 6.
            for (int x = left; x <= right; ++x) {
                // One seed per run of fillable pixels.
                if (map.fillable(x, y) && (x == left || !map.fillable(x - 1, y))) {
                    pending.push_back(POINT{x, y});
                }
            }
        }
    }
    return true;
}

}  // namespace platform
