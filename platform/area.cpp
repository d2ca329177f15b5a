/*
 * Holds an area as a list of disjoint rectangles together with their bounding rectangle. add cuts
 * each new rectangle against the pieces already held and appends only what is left over. subtract
 * and both forms of intersect rebuild the whole list. Every change that alters the shape ends in
 * tidy, which merges neighbours, recomputes the bounds and collapses an overlong list. contains
 * and subtract test the bounds first as a quick rejection.
 */
#include "platform/area.h"

#include <algorithm>

namespace platform {
namespace {

// Past this many pieces tidy replaces the list with the bounds, so the area may grow to cover
// pixels it did not hold.
constexpr std::size_t kMostPieces = 256;

// The parts of `a` outside `b`: up to four bands.
void cut_away(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    // Gives full-width bands above and below the overlap, and side bands only over the overlap's
    // rows, so the pieces never overlap. For example, a {0,0,10,10} minus b {3,3,6,6} gives
    // {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    const RECT cut = intersect(a, b);
    if (is_empty(cut)) {
        out.push_back(a);
        return;
    }
    for (const RECT& part :
         {RECT{a.left, a.top, a.right, cut.top}, RECT{a.left, cut.bottom, a.right, a.bottom},
          RECT{a.left, cut.top, cut.left, cut.bottom},
          RECT{cut.right, cut.top, a.right, cut.bottom}}) {
        if (!is_empty(part)) out.push_back(part);
    }
}

// Whether two rectangles side by side or one above the other make one rectangle.
bool joinable(const RECT& a, const RECT& b) {
    // The rectangles must share a whole edge and touch exactly. For example {0,0,5,10} and
    // {5,0,10,10} join into {0,0,10,10}.
    const bool same_rows = a.top == b.top && a.bottom == b.bottom;
    const bool same_columns = a.left == b.left && a.right == b.right;
    return (same_rows && (a.right == b.left || b.right == a.left)) ||
           (same_columns && (a.bottom == b.top || b.bottom == a.top));
}

}  // namespace

Area::Area(const RECT& rect) {
    if (!is_empty(rect)) {
        rects_.push_back(rect);
        bounds_ = rect;
    }
}

bool Area::contains(int x, int y) const {
    if (!PtInRect(bounds_, POINT{x, y})) return false;
    return std::any_of(rects_.begin(), rects_.end(), [x, y](const RECT& r) {
        return PtInRect(r, POINT{x, y});
    });
}

void Area::add(const RECT& rect) {
    if (is_empty(rect)) return;
    // Only the parts not yet covered are added, so the pieces never overlap.
    std::vector<RECT> fresh{rect};
    // Only held pieces that meet the rectangle cut it. When nothing is left, the rectangle was
    // fully covered, and the area stays as it was without a tidy.
    for (const RECT& held : rects_) {
        if (is_empty(platform::intersect(held, rect))) continue;
        std::vector<RECT> rest;
        for (const RECT& piece : fresh)
            cut_away(piece, held, rest);
        fresh = std::move(rest);
        if (fresh.empty()) return;
    }
    rects_.insert(rects_.end(), fresh.begin(), fresh.end());
    tidy();
}

void Area::add(const Area& other) {
    for (const RECT& r : other.rects_)
        add(r);
}

void Area::subtract(const RECT& rect) {
    // The bounds test skips the work when the rectangle misses the area entirely.
    if (is_empty(platform::intersect(bounds_, rect))) return;
    std::vector<RECT> rest;
    for (const RECT& piece : rects_)
        cut_away(piece, rect, rest);
    rects_ = std::move(rest);
    tidy();
}

void Area::subtract(const Area& other) {
    for (const RECT& r : other.rects_)
        subtract(r);
}

void Area::intersect(const RECT& rect) {
    std::vector<RECT> kept;
    for (const RECT& piece : rects_) {
        const RECT both = platform::intersect(piece, rect);
        if (!is_empty(both)) kept.push_back(both);
    }
    rects_ = std::move(kept);
    tidy();
}

// Pairwise overlaps of two disjoint sets are themselves disjoint, so the invariant holds. The cost
// grows with both piece counts multiplied together.
void Area::intersect(const Area& other) {
    std::vector<RECT> kept;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            const RECT both = platform::intersect(a, b);
            if (!is_empty(both)) kept.push_back(both);
        }
    }
    rects_ = std::move(kept);
    tidy();
}

// A shift keeps the shape, so no tidy is needed. The bounds are moved only when they are not
// empty.
void Area::move(int dx, int dy) {
    for (RECT& r : rects_)
        r = offset(r, dx, dy);
    bounds_ = is_empty(bounds_) ? bounds_ : offset(bounds_, dx, dy);
}

void Area::tidy() {
    // The scan restarts after each join, because the erase shifts the indices and the grown
    // rectangle may now join pieces already passed.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                if (joinable(rects_[i], rects_[j])) {
                    rects_[i] = unite(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    bounds_ = RECT{};
    for (const RECT& r : rects_)
        bounds_ = unite(bounds_, r);
    if (rects_.size() > kMostPieces) rects_.assign(1, bounds_);
}

}  // namespace platform
