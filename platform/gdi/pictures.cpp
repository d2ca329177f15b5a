// Bitmaps, device-independent pixels and block transfers.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/dib.h"
#include "platform/gdi/dib_rle.h"
#include "platform/gdi/gdi.h"

namespace platform {
namespace {

// Works on the 24 colour bits. An unrecognised raster operation behaves as a plain source copy.
COLORREF apply_rop(std::uint32_t rop, COLORREF source, COLORREF dest) {
    switch (rop) {
        case NOTSRCCOPY:
            // The inverted colour is masked so its top byte never makes it equal CLR_INVALID. For
            // example, 0x00FF00FF becomes 0x0000FF00.
            return ~source & 0xFFFFFF;
        case SRCAND:
            return source & dest;
        case SRCPAINT:
            return source | dest;
        case SRCINVERT:
            return source ^ dest;
        case BLACKNESS:
            return RGB(0, 0, 0);
        case WHITENESS:
            return RGB(255, 255, 255);
        default:
            return source;
    }
}

// Index i of a run of `length` pixels that starts at `origin` and runs backwards when negative.
int along(int origin, int length, int i) {
    // Origin 10 and length 3 give 10, 11, 12, while origin 10 and length -3 give 9, 8, 7. Both
    // cover three pixels, on either side of the origin.
    return length >= 0 ? origin + i : origin - 1 - i;
}

// A 1-bit DIB whose colours are black then white makes a monochrome bitmap.
bool is_black_and_white(const BITMAPINFO& info) {
    // A 1-bit colour table that lists white first, or uses any other pair of colours, does not
    // count as monochrome.
    return info.bmiHeader.biBitCount == 1 && info.bmiColors.size() >= 2 &&
           dib_color(info, 0) == RGB(0, 0, 0) && dib_color(info, 1) == RGB(255, 255, 255);
}

}  // namespace

HBITMAP Gdi::CreateCompatibleBitmap(HDC, int width, int height) {
    // Both sides must be between 1 and kMaxBitmapSide. The DC argument is ignored, and the new
    // pixels are black.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        return {};
    }
    return add(Bitmap{std::make_shared<Surface>(width, height, RGB(0, 0, 0))});
}

HBITMAP Gdi::CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER& header, std::uint32_t init,
                            std::span<const std::uint8_t> bits, const BITMAPINFO& info, UINT) {
    // A negative header height only sets row order, so the absolute value is the size.
    const int height = std::abs(header.biHeight);
    if (!(init & CBM_INIT)) return CreateCompatibleBitmap(hdc, header.biWidth, height);
    const BITMAPINFOHEADER& format = info.bmiHeader;
    // The size in info must equal the size in header, or nothing is created.
    if (!dib_convertible(format) || format.biWidth != header.biWidth ||
        std::abs(format.biHeight) != height) {
        return {};
    }
    std::optional<std::vector<std::uint8_t>> indices;
    if (format.biCompression != BI_RGB) {
        // Compressed pixels are first expanded into one colour index per pixel, stored row by row
        // in the DIB's order. If expansion fails, no bitmap is created.
        indices = expand_rle(bits, format.biWidth, height, format.biBitCount);
        if (!indices) return {};
    }
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, header.biWidth, height);
    if (!bitmap) return {};
    auto& kept = std::get<Bitmap>(objects_.at(bitmap));
    kept.monochrome = is_black_and_white(info);
    Surface& surface = *kept.surface;
    const bool bottom_up = format.biHeight > 0;
    for (int row = 0; row < height; ++row) {
        // In a bottom-up DIB, stored row 0 is the bottom of the surface. With height 4, row 0 goes
        // to y 3 and row 3 to y 0.
        const int y = bottom_up ? height - 1 - row : row;
        for (int x = 0; x < header.biWidth; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(header.biWidth) +
                static_cast<std::size_t>(x);
            surface.set_pixel(
                x, y, indices ? dib_color(info, (*indices)[at]) : dib_pixel(bits, info, x, row));
        }
    }
    return bitmap;
}

int Gdi::GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, std::span<std::uint8_t> bits,
                   BITMAPINFO& info, UINT) {
    const auto surface = bitmap_surface(bitmap);
    BITMAPINFOHEADER& header = info.bmiHeader;
    // The caller's header must already carry the bitmap's width and height and one of the bit
    // depths 1, 24 or 32. Otherwise nothing is filled and the result is 0.
    if (!surface || header.biWidth != surface->width() ||
        std::abs(header.biHeight) != surface->height() ||
        (header.biBitCount != 1 && header.biBitCount != 24 && header.biBitCount != 32)) {
        return 0;
    }
    const int height = surface->height();
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<std::uint32_t>(dib_stride(header.biWidth, header.biBitCount) *
                                                    static_cast<std::size_t>(height));
    info.bmiColors.clear();
    if (header.biBitCount == 1) info.bmiColors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    // With no buffer, the header and colour table are filled and the full height is returned.
    if (bits.empty()) return height;
    const bool bottom_up = header.biHeight > 0;
    int copied = 0;
    // Only rows from start up to start + lines are written, and never past the bitmap's height.
    // Stored rows count from start, so row start lands at the beginning of bits.
    for (UINT row = start; row < start + lines && static_cast<int>(row) < height; ++row) {
        const int y = bottom_up ? height - 1 - static_cast<int>(row) : static_cast<int>(row);
        const int stored = static_cast<int>(row - start);
        for (int x = 0; x < surface->width(); ++x) {
            // Stops at the first pixel that put_dib_pixel refuses, returning the number of rows
            // completed.
            if (!put_dib_pixel(bits, header, x, stored, surface->pixel(x, y))) return copied;
        }
        ++copied;
    }
    return copied;
}

int Gdi::SetDIBitsToDevice(HDC hdc, int x, int y, int width, int height, int source_x, int source_y,
                           UINT start, UINT lines, std::span<const std::uint8_t> bits,
                           const BITMAPINFO& info, UINT) {
    auto target = canvas(hdc);
    if (!target || !dib_readable(info.bmiHeader)) return 0;
    const bool bottom_up = info.bmiHeader.biHeight > 0;
    for (int dy = 0; dy < height; ++dy) {
        // Scan lines count in storage order: from the lowest row of a bottom-up DIB, whose
        // source origin is its lower-left corner. `bits` begins at scan line `start`.
        const int scan = bottom_up ? source_y + height - 1 - dy : source_y + dy;
        const int stored = scan - static_cast<int>(start);
        // Rows outside the band of scan lines that bits holds are skipped, as are columns outside
        // the DIB's width.
        if (stored < 0 || stored >= static_cast<int>(lines)) continue;
        for (int dx = 0; dx < width; ++dx) {
            const int sx = source_x + dx;
            if (sx < 0 || sx >= info.bmiHeader.biWidth) continue;
            target->plot(x + dx, y + dy, dib_pixel(bits, info, sx, stored));
        }
    }
    // Reports the number of scan lines passed in, not the number of pixels drawn.
    return static_cast<int>(lines);
}

BOOL Gdi::BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x,
                 int source_y, std::uint32_t rop) {
    // Equal source and destination sizes make StretchBlt copy one pixel to one pixel.
    return StretchBlt(dest, x, y, width, height, source, source_x, source_y, width, height, rop);
}

BOOL Gdi::StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x,
                     int source_y, int source_width, int source_height, std::uint32_t rop) {
    auto target = canvas(dest);
    if (!target || width == 0 || height == 0) return 0;
    // The count of pixels written is capped at kMaxBitmapSide on each side, and the sign of the
    // size only gives the direction.
    const int columns = std::min(std::abs(width), kMaxBitmapSide);
    const int rows = std::min(std::abs(height), kMaxBitmapSide);
    const bool needs_source = rop != BLACKNESS && rop != WHITENESS;
    const DeviceContext* from = dc(source);
    if (needs_source && (!from || !from->surface || source_width == 0 || source_height == 0)) {
        return 0;
    }
    // Read every source pixel before writing: source and destination may be one surface.
    std::vector<COLORREF> picked(static_cast<std::size_t>(columns * rows), CLR_INVALID);
    if (needs_source) {
        const Canvas origin{*from->surface, from->origin, from->clip};
        for (int i = 0; i < rows; ++i) {
            const int sy =
                along(source_y, source_height,
                      static_cast<int>(static_cast<long long>(i) * std::abs(source_height) / rows));
            for (int j = 0; j < columns; ++j) {
                const int sx = along(
                    source_x, source_width,
                    static_cast<int>(static_cast<long long>(j) * std::abs(source_width) / columns));
                const COLORREF color = origin.get(sx, sy);
                picked[static_cast<std::size_t>(i * columns + j)] =
                    color == CLR_INVALID ? color : carry_color(*from, *dc(dest), color);
            }
        }
    }
    // A negative size on one side only mirrors: the two runs then go opposite ways.
    for (int i = 0; i < rows; ++i) {
        const int dy = along(y, height, i);
        for (int j = 0; j < columns; ++j) {
            const int dx = along(x, width, j);
            const COLORREF color = picked[static_cast<std::size_t>(i * columns + j)];
            // Destination pixels whose source came back invalid are left as they were.
            if (needs_source && color == CLR_INVALID) continue;
            target->plot(dx, dy, apply_rop(rop, color, target->get(dx, dy)));
        }
    }
    return 1;
}

bool Gdi::monochrome(const DeviceContext& context) const {
    // Only a memory DC whose selected bitmap is flagged monochrome counts. Window DCs are always
    // colour.
    const Bitmap* bitmap = context.memory ? get<Bitmap>(context.bitmap) : nullptr;
    return bitmap && bitmap->monochrome;
}

COLORREF Gdi::carry_color(const DeviceContext& from, const DeviceContext& to,
                          COLORREF color) const {
    const bool from_monochrome = monochrome(from);
    const bool to_monochrome = monochrome(to);
    if (from_monochrome && !to_monochrome) {
        // Example: a black monochrome pixel copied to a colour DC with red text becomes red, and
        // any other value becomes the destination's background colour.
        return color == RGB(0, 0, 0) ? to.text_color : to.bk_color;
    }
    if (to_monochrome && !from_monochrome) {
        // Matching is exact: only the source DC's background colour turns white, and every other
        // colour turns black.
        return color == from.bk_color ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    // When both DCs are monochrome or both are colour, the pixel passes through unchanged.
    return color;
}

}  // namespace platform
