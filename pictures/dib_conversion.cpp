/*
 * Makes a logical palette from a DIB's colours and converts the DIB to a device-dependent bitmap
 * while that palette is selected and realised in the given context.
 */
#include "pictures/dib_conversion.h"

namespace kova {

using platform::PALETTEENTRY;

std::vector<PALETTEENTRY> dib_palette(const platform::BITMAPINFO& info) {
    std::vector<PALETTEENTRY> entries;
    if (!info.bmiColors.empty()) {
        for (const platform::RGBQUAD& color : info.bmiColors)
            entries.push_back(PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0});
    } else if (info.bmiHeader.biBitCount == 24) {
        for (int i = 0; i < 256; ++i) {
            // Red cycles through the low 3 bits of i in steps of 32, green through the next 3, and
            // blue through the top 2 in steps of 64; i = 9 gives red 32, green 32, blue 0.
            entries.push_back(PALETTEENTRY{static_cast<std::uint8_t>(32 * (i % 8)),
                                           static_cast<std::uint8_t>(32 * (i / 8 % 8)),
                                           static_cast<std::uint8_t>(64 * (i / 64)), 0});
        }
    }
    return entries;
}

platform::HBITMAP convert_dib(platform::Gdi& gdi, platform::HDC screen, const Dib& dib) {
    const platform::HPALETTE palette = gdi.CreatePalette(dib_palette(dib.info));
    platform::HPALETTE previous{};
    // Without a palette, the bitmap is made with whatever palette the context already holds.
    if (palette) {
        previous = gdi.SelectPalette(screen, palette, 0);
        gdi.RealizePalette(screen);
    }
    const platform::HBITMAP bitmap =
        gdi.CreateDIBitmap(screen, dib.info.bmiHeader, platform::CBM_INIT, dib.bits, dib.info,
                           platform::DIB_RGB_COLORS);
    if (palette) {
        // The previous palette is reselected before deletion so the context is not left holding
        // the deleted one.
        if (previous) gdi.SelectPalette(screen, previous, 0);
        gdi.DeleteObject(palette);
    }
    return bitmap;
}

}  // namespace kova
