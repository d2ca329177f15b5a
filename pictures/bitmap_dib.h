// A device-dependent bitmap read back as a DIB: 1 bit for a monochrome bitmap, 24 for a
// colour one, bottom-up rows, through the default palette.
#pragma once

#include <optional>

#include "pictures/bmp_reader.h"
#include "platform/gdi/gdi.h"

namespace kova {

std::optional<Dib> dib_of_bitmap(platform::Gdi& gdi, platform::HDC screen,
                                 platform::HBITMAP bitmap);

}  // namespace kova
