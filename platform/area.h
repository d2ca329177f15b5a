// A set of pixels kept as rectangles that do not overlap: update areas, clipping and
// regions all use it, so that only the pixels inside are ever touched.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace platform {

class Area {
  public:
    Area() = default;
    explicit Area(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    // The smallest rectangle around the whole area; empty when the area is.
    RECT bounds() const { return bounds_; }
    bool contains(int x, int y) const;

    void add(const RECT& rect);
    void add(const Area& other);
    void subtract(const RECT& rect);
    void subtract(const Area& other);
    void intersect(const RECT& rect);
    void intersect(const Area& other);
    void move(int dx, int dy);
    void clear() { *this = Area{}; }

    friend bool operator==(const Area&, const Area&) = default;

  private:
    // Joins neighbours that make one rectangle, and keeps the list short: an area of
    // very many pieces becomes its bounding rectangle, which covers every pixel it held.
    void tidy();

    std::vector<RECT> rects_;
    RECT bounds_;
};

}  // namespace platform
