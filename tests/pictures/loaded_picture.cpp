/*
 * Turns BMP bytes into a LoadedPicture by passing them through read_dib and convert_dib, then
 * reading every pixel of the resulting bitmap through a memory DC, top row first. A refusal at
 * either stage gives nullopt, and the DC is deleted on every path.
 */
#include "tests/pictures/loaded_picture.h"

#include "pictures/dib_conversion.h"

namespace kova::testing {

std::optional<LoadedPicture> load_picture(platform::Gdi& gdi, std::span<const std::uint8_t> bytes) {
    const BmpResult result = read_dib(bytes);
    const auto* read = std::get_if<BmpRead>(&result);
    if (!read) return std::nullopt;
    const platform::HDC dc = gdi.CreateCompatibleDC({});
    const platform::HBITMAP bitmap = convert_dib(gdi, dc, read->dib);
    if (!bitmap) {
        gdi.DeleteDC(dc);
        return std::nullopt;
    }
    platform::BITMAP shape;
    gdi.GetObject(bitmap, shape);
    LoadedPicture picture{shape.bmWidth, shape.bmHeight, shape.bmBitsPixel, {}};
    // GetPixel reads from whatever bitmap is selected into the DC, so this must come before the
    // loop.
    gdi.SelectObject(dc, bitmap);
    for (int y = 0; y < shape.bmHeight; ++y) {
        for (int x = 0; x < shape.bmWidth; ++x)
            picture.pixels.push_back(gdi.GetPixel(dc, x, y));
    }
    gdi.DeleteDC(dc);
    gdi.DeleteObject(bitmap);
    return picture;
}

}  // namespace kova::testing
