// Rectangle arithmetic shared by windows and regions.
#pragma once

#include <algorithm>

#include "platform/types.h"

namespace platform {

// Right and bottom edges are exclusive, so a zero or negative extent is empty.
inline bool is_empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Disjoint inputs give an inverted rectangle, which is_empty reports as empty.
inline RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// An empty input is skipped, so it does not stretch the bounding box toward its corner.
inline RECT unite(const RECT& a, const RECT& b) {
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The range is half-open: a point on the right or bottom edge is outside.
inline BOOL PtInRect(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace platform
