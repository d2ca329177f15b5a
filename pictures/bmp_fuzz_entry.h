// One input of a fuzzer for the BMP reader: the bytes are read as a BMP and, when they
// read, converted in a memory device context, as loading a picture does.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/gdi.h"

namespace kova {

// True when the bytes gave a bitmap. Leaves no object behind in `gdi`, so one Gdi serves
// every input.
bool load_bmp_for_fuzzing(platform::Gdi& gdi, std::span<const std::uint8_t> bytes);

}  // namespace kova
