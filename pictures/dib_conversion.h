// A DIB turned into a device-dependent bitmap with the colours of its palette.
#pragma once

#include <vector>

#include "pictures/bmp_reader.h"
#include "platform/gdi/gdi.h"

namespace kova {

// The DIB's colour table; for 24 bits without one, the 256-entry colour cube; else none.
std::vector<platform::PALETTEENTRY> dib_palette(const platform::BITMAPINFO& info);

// Made in `screen` with the DIB's palette selected and realised meanwhile; 0 when the
// depth, compression, planes or sides are not convertible or the RLE rows leave the picture.
platform::HBITMAP convert_dib(platform::Gdi& gdi, platform::HDC screen, const Dib& dib);

}  // namespace kova
