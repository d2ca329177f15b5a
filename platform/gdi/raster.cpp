#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double normalised(double angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

bool Canvas::visible(int x, int y) const {
    const int sx = x + origin.x;
    const int sy = y + origin.y;
    return sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom &&
           surface.contains(sx, sy);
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

void Canvas::fill(RECT rect, COLORREF color) {
    const RECT on_surface{
        std::max(rect.left + origin.x, clip.left), std::max(rect.top + origin.y, clip.top),
        std::min(rect.right + origin.x, clip.right), std::min(rect.bottom + origin.y, clip.bottom)};
    if (on_surface.left < on_surface.right && on_surface.top < on_surface.bottom) {
        surface.fill(on_surface, color);
    }
}

void draw_line(Canvas& canvas, POINT from, POINT to, COLORREF color, int width) {
    // Bresenham, stepping along the major axis; the last point is left out.
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const int before = (width - 1) / 2;
    int error = dx + dy;
    POINT p = from;
    while (p.x != to.x || p.y != to.y) {
        if (width <= 1) {
            canvas.plot(p.x, p.y, color);
        } else {
            canvas.fill(
                RECT{p.x - before, p.y - before, p.x - before + width, p.y - before + width},
                color);
        }
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

EllipseMask::EllipseMask(RECT box) : box_(box) {
    if (box_.left > box_.right) std::swap(box_.left, box_.right);
    if (box_.top > box_.bottom) std::swap(box_.top, box_.bottom);
    cx_ = (box_.left + box_.right - 1) / 2.0;
    cy_ = (box_.top + box_.bottom - 1) / 2.0;
    rx_ = (box_.right - box_.left - 1) / 2.0;
    ry_ = (box_.bottom - box_.top - 1) / 2.0;
    for (int y = box_.top; y < box_.bottom; ++y) {
        const double dy = ry_ > 0 ? (y - cy_) / ry_ : 0.0;
        const double dx = rx_ * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int x0 = std::max(box_.left, static_cast<int>(std::ceil(cx_ - dx - 0.5)));
        const int x1 = std::min(box_.right - 1, static_cast<int>(std::floor(cx_ + dx + 0.5)));
        spans_.emplace_back(x0, x1);
    }
}

bool EllipseMask::inside(int x, int y) const {
    if (y < box_.top || y >= box_.bottom) return false;
    const auto& [x0, x1] = spans_[static_cast<std::size_t>(y - box_.top)];
    return x >= x0 && x <= x1;
}

bool EllipseMask::on_outline(int x, int y) const {
    return inside(x, y) &&
           (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
}

double EllipseMask::angle_of(double x, double y) const {
    return normalised(std::atan2(cy_ - y, x - cx_));
}

POINT EllipseMask::edge_point(double angle) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rx = std::max(rx_, 0.5);
    const double ry = std::max(ry_, 0.5);
    const double t = 1.0 / std::sqrt((c * c) / (rx * rx) + (s * s) / (ry * ry));
    return POINT{static_cast<int>(std::lround(cx_ + t * c)),
                 static_cast<int>(std::lround(cy_ - t * s))};
}

POINT EllipseMask::centre() const {
    return POINT{static_cast<int>(std::lround(cx_)), static_cast<int>(std::lround(cy_))};
}

Sweep::Sweep(const EllipseMask& ellipse, POINT start, POINT end)
    : ellipse_(ellipse),
      start_(ellipse.angle_of(start.x, start.y)),
      end_(ellipse.angle_of(end.x, end.y)),
      extent_(normalised(end_ - start_)) {}

bool Sweep::covers(int x, int y) const {
    if (extent_ == 0) return true;
    return normalised(ellipse_.angle_of(x, y) - start_) <= extent_;
}

void fill_ellipse_interior(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                           COLORREF color) {
    const RECT& box = ellipse.box();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (ellipse.inside(x, y) && !ellipse.on_outline(x, y) &&
                (!sweep || sweep->covers(x, y))) {
                canvas.plot(x, y, color);
            }
        }
    }
}

void draw_ellipse_outline(Canvas& canvas, const EllipseMask& ellipse, const Sweep* sweep,
                          COLORREF color) {
    const RECT& box = ellipse.box();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (ellipse.on_outline(x, y) && (!sweep || sweep->covers(x, y))) {
                canvas.plot(x, y, color);
            }
        }
    }
}

bool flood_fill(Canvas& canvas, POINT seed, COLORREF border, COLORREF fill) {
    const COLORREF seed_color = canvas.get(seed.x, seed.y);
    if (seed_color == CLR_INVALID || seed_color == border) return false;
    // Marks the pixels already filled: the fill colour may equal neither colour.
    const RECT& clip = canvas.clip;
    const int width = clip.right - clip.left;
    std::vector<bool> done(static_cast<std::size_t>(width * (clip.bottom - clip.top)), false);
    auto index = [&](int x, int y) {
        return static_cast<std::size_t>((y + canvas.origin.y - clip.top) * width +
                                        (x + canvas.origin.x - clip.left));
    };
    auto fillable = [&](int x, int y) {
        const COLORREF c = canvas.get(x, y);
        return c != CLR_INVALID && c != border && !done[index(x, y)];
    };
    std::vector<POINT> pending{seed};
    while (!pending.empty()) {
        const POINT p = pending.back();
        pending.pop_back();
        if (!fillable(p.x, p.y)) continue;
        int left = p.x;
        int right = p.x;
        while (fillable(left - 1, p.y))
            --left;
        while (fillable(right + 1, p.y))
            ++right;
        for (int x = left; x <= right; ++x)
            done[index(x, p.y)] = true;
        canvas.span(p.y, left, right, fill);
        for (int y : {p.y - 1, p.y + 1}) {
            for (int x = left; x <= right; ++x) {
                // One seed per run of fillable pixels.
                if (fillable(x, y) && (x == left || !fillable(x - 1, y))) {
                    pending.push_back(POINT{x, y});
                }
            }
        }
    }
    return true;
}

}  // namespace platform
