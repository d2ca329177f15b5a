// Reading one DIB from bytes: the optional 14-byte file header, the information header
// (core, Windows, V4 or V5), the colour table and the pixel rows. Later forms are brought
// to what the conversion takes: a 40-byte header over bottom-up rows of 1, 4, 8 or 24 bits
// (V4 and V5 headers are read as their first 40 bytes and masks, top-down rows are flipped,
// 16- and 32-bit pixels become 24-bit ones).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace kova {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::uint16_t kBmpSignature = 0x4D42;  // the letters BM
// A DIB block (header, colour table, pixel rows) above this counts as a failed allocation.
inline constexpr std::uint64_t kMaxDibBlock = std::uint64_t{256} << 20;

enum class BmpFault {
    Truncated,   // the bytes end inside the headers or the masks
    HeaderSize,  // an information header of another size than 12, 40, 108 or 124
    Format,      // planes, depth, compression or size the conversion does not take
    Masks,       // colour masks that are empty, overlap or are not contiguous
    TooLarge,    // the block would exceed kMaxDibBlock
};

struct Dib {
    platform::BITMAPINFO info;       // a 40-byte header and the colour table
    std::vector<std::uint8_t> bits;  // the header's image size in bytes
};

struct BmpRead {
    Dib dib;
    std::size_t end = 0;  // where the pixel rows read from the bytes end
};

using BmpResult = std::variant<BmpRead, BmpFault>;

// Pixel bytes the input lacks are 0; colour entries it lacks are black. Without the BM
// signature the information header starts at the first byte and the pixel rows follow
// the colour table; with it, the rows start at the file header's pixel offset.
BmpResult read_dib(std::span<const std::uint8_t> bytes);

// The number of colour-table entries: the colour count, else 2, 16 or 256 for 1, 4 or 8
// bits per pixel, else 0.
std::uint32_t dib_color_count(const platform::BITMAPINFOHEADER& header);

}  // namespace kova
