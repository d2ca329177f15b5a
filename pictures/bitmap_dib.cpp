/*
 * Reads a device-dependent bitmap back as a Dib: the header takes the bitmap's size and planes
 * times bits per pixel, the default palette is selected into the screen DC for the two GetDIBits
 * calls and the old one put back, and any failed step gives no Dib.
 */
#include "pictures/bitmap_dib.h"

namespace kova {

std::optional<Dib> dib_of_bitmap(platform::Gdi& gdi, platform::HDC screen,
                                 platform::HBITMAP bitmap) {
    platform::BITMAP shape;
    if (!bitmap || gdi.GetObject(bitmap, shape) == 0) return std::nullopt;
    Dib dib;
    platform::BITMAPINFOHEADER& header = dib.info.bmiHeader;
    header.biWidth = shape.bmWidth;
    header.biHeight = shape.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = static_cast<std::uint16_t>(shape.bmPlanes * shape.bmBitsPixel);
    const platform::HPALETTE previous =
        gdi.SelectPalette(screen, gdi.GetStockObject(platform::DEFAULT_PALETTE), 0);
    gdi.RealizePalette(screen);
    const auto lines = static_cast<platform::UINT>(shape.bmHeight);
    // The first call passes no buffer so the header's image size can size the second; each call
    // must report every row.
    bool read = gdi.GetDIBits(screen, bitmap, 0, lines, {}, dib.info, platform::DIB_RGB_COLORS) ==
                shape.bmHeight;
    if (read) {
        dib.bits.assign(header.biSizeImage, 0);
        read = gdi.GetDIBits(screen, bitmap, 0, lines, dib.bits, dib.info,
                             platform::DIB_RGB_COLORS) == shape.bmHeight;
    }
    if (previous) gdi.SelectPalette(screen, previous, 0);
    if (!read) return std::nullopt;
    header.biClrUsed = static_cast<std::uint32_t>(dib.info.bmiColors.size());
    return dib;
}

}  // namespace kova
