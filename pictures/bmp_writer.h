// A DIB written as a BMP file: the 14-byte file header, then the block of header, colour
// table and pixel rows, then 4 zero bytes, so that pictures written one after another are
// read back in order (the reader steps 4 bytes past each one's rows).
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/bmp_reader.h"

namespace kova {

inline constexpr std::size_t kBmpTrailerSize = 4;

// The file size field counts the whole output, trailer included.
std::vector<std::uint8_t> bmp_file_bytes(const Dib& dib);

}  // namespace kova
