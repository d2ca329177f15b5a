/*
 * Wraps a cairo RGB24 image surface and reads and writes its pixels directly, row by row through
 * cairo's byte stride, converting COLORREF to 0x00RRGGBB and back. Every change to the pixels
 * bumps a generation counter, whether made directly or inside a begin_cairo/end_cairo bracket.
 * Resizing builds a second surface, copies the overlapping pixels into it, and then swaps its size
 * and cairo surface in.
 */
#include "platform/gdi/surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/geometry.h"

namespace platform {

// Width and height are clamped to at least 1 before the cairo surface is created. Members
// initialise in declaration order (width_, height_, surface_), so cairo sees the clamped sizes.
Surface::Surface(int width, int height, COLORREF fill_color)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_)) {
    fill(RECT{0, 0, width_, height_}, fill_color);
}

Surface::~Surface() {
    cairo_surface_destroy(surface_);
}

// A row's offset can pass 2 GB on the largest surfaces.
std::ptrdiff_t Surface::row_offset(int y) const {
    return static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
}

std::uint32_t* Surface::mutable_row(int y) {
    auto* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<std::uint32_t*>(data + row_offset(y));
}

const std::uint32_t* Surface::row(int y) const {
    const auto* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const std::uint32_t*>(data + row_offset(y));
}

int Surface::stride_pixels() const {
    // The stride is in bytes at 4 bytes per pixel, so a row may hold more pixels than the width.
    return cairo_image_surface_get_stride(surface_) / 4;
}

COLORREF Surface::pixel(int x, int y) const {
    if (!contains(x, y)) return CLR_INVALID;
    return from_pixel(row(y)[x]);
}

void Surface::set_pixel(int x, int y, COLORREF color) {
    if (!contains(x, y)) return;
    mutable_row(y)[x] = to_pixel(color);
    // Writes outside the surface return early and leave the generation as it was.
    ++generation_;
}

void Surface::fill(RECT rect, COLORREF color) {
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, height_);
    // Only the horizontal extent is tested here. An empty vertical range just runs no rows, but it
    // still bumps the generation.
    if (left >= right) return;
    const std::uint32_t value = to_pixel(color);
    for (int y = top; y < bottom; ++y)
        std::fill(mutable_row(y) + left, mutable_row(y) + right, value);
    ++generation_;
}

void Surface::move(RECT area, int dx, int dy, RECT clip) {
    const RECT on_surface{0, 0, width_, height_};
    const RECT source = intersect(area, on_surface);
    // The source is cut to the surface before the shift, and the target is cut to the clip and the
    // surface after it. Every target pixel therefore reads from y - dy and x - dx on the surface.
    const RECT target = intersect(intersect(offset(source, dx, dy), clip), on_surface);
    if (is_empty(target)) return;
    const auto width = static_cast<std::size_t>(target.right - target.left);
    // Rows overlap when moving vertically: copy the rows that are read later last.
    const bool downwards = dy > 0;
    for (int i = 0; i < target.bottom - target.top; ++i) {
        // With dy = 3, rows are written bottom-up, so row y reads row y - 3 before that row is
        // overwritten. Overlap within a row is left to memmove.
        const int y = downwards ? target.bottom - 1 - i : target.top + i;
        std::memmove(mutable_row(y) + target.left, row(y - dy) + target.left - dx,
                     width * sizeof(std::uint32_t));
    }
    ++generation_;
}

void Surface::resize(int width, int height, COLORREF fill_color) {
    // The new surface may be smaller than this one; only the overlapping rows and columns are
    // copied.
    Surface larger(width, height, fill_color);
    const int rows = std::min(height_, larger.height_);
    const int columns = std::min(width_, larger.width_);
    for (int y = 0; y < rows; ++y)
        std::copy(row(y), row(y) + columns, larger.mutable_row(y));
    std::swap(width_, larger.width_);
    std::swap(height_, larger.height_);
    // After the swap, the temporary owns the old cairo surface and destroys it as it goes out of
    // scope.
    std::swap(surface_, larger.surface_);
    ++generation_;
}

cairo_surface_t* Surface::begin_cairo() {
    // The flush makes cairo see the direct pixel writes, and end_cairo's mark_dirty makes later
    // direct access see cairo's drawing.
    cairo_surface_flush(surface_);
    return surface_;
}

void Surface::end_cairo() {
    cairo_surface_mark_dirty(surface_);
    ++generation_;
}

bool Surface::write_png(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
