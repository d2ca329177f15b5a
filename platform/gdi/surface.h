// A pixel image that windows and bitmaps draw into: 32-bit xRGB pixels on a cairo image
// surface, with direct pixel access for the hard-edged drawing rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Surface {
  public:
    // A surface of at least 1 x 1 pixels, filled with `fill`.
    Surface(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    COLORREF pixel(int x, int y) const;
    void set_pixel(int x, int y, COLORREF color);
    // Fills the part of `rect` that lies on the surface.
    void fill(RECT rect, COLORREF color);
    // Moves the pixels of `area` by (dx, dy), row by row; only pixels that land inside `clip`
    // and come from the surface are written, the rest stay as they were.
    void move(RECT area, int dx, int dy, RECT clip);
    // A new surface of this size with the old pixels kept where both overlap.
    void resize(int width, int height, COLORREF fill);

    // Must bracket any drawing through cairo.
    cairo_surface_t* begin_cairo();
    void end_cairo();
    // Raw 0x00RRGGBB pixel rows, for presenting.
    const std::uint32_t* row(int y) const;
    int stride_pixels() const;

    // Counts changes, so a display knows when to present again.
    std::uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

    bool write_png(const std::string& path) const;

  private:
    std::ptrdiff_t row_offset(int y) const;
    std::uint32_t* mutable_row(int y);

    int width_;
    int height_;
    cairo_surface_t* surface_;
    std::uint64_t generation_ = 0;
};

// 0x00BBGGRR colour references to and from surface pixels.
constexpr std::uint32_t to_pixel(COLORREF c) {
    return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}
constexpr COLORREF from_pixel(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

}  // namespace platform
