// The first image of an icon file: the 6-byte file header, the first 16-byte directory
// entry, and the image it points to (an information header, its colours, the colour rows
// and the mask rows).
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace kova {

struct IconImage {
    int width = 0;                   // from the directory entry
    int height = 0;                  // rows drawn
    platform::BITMAPINFO info;       // the image's own header (twice the height: colour
                                     // rows, then mask rows) and colours
    std::vector<std::uint8_t> bits;  // from the colour rows to the end of the image
};

enum class IconFault {
    Unreadable,  // no entry, a cut image or rows SetDIBitsToDevice cannot draw
    TooLarge,    // an image size above the largest block
};

using IconResult = std::variant<IconImage, IconFault>;

IconResult read_icon_image(std::span<const std::uint8_t> file);

// The colour rows upright as 0xAARRGGBB, the mask's 1 bits transparent.
std::vector<std::uint32_t> icon_argb(const IconImage& icon);

}  // namespace kova
