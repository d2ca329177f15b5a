// A small icon file put together byte by byte for the tests.
#pragma once

#include <cstdint>
#include <vector>

namespace kova::testing {

// A 2 x 2 icon of 4 bits and 16 colours: top row blue white, bottom row red green; the
// mask makes the top-right pixel transparent. `entry_count` is the directory entry's
// colour count (0 for the image header's).
std::vector<std::uint8_t> icon_file(std::uint8_t entry_count = 16);

}  // namespace kova::testing
