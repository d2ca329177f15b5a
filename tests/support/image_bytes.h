// Builds a ProgramImage around raw code bytes, for tests that must not depend on kasm.
#pragma once

#include <cstdint>
#include <vector>

namespace kova::testing {

// The image is a six-byte header of three little-endian 16-bit fields (code size, variable size,
// data start), followed by the code bytes unchanged.
inline std::vector<std::uint8_t> image_of(const std::vector<std::uint8_t>& code,
                                          std::uint16_t variable_size = 0,
                                          std::uint16_t data_start = 0) {
    const auto size = static_cast<std::uint16_t>(code.size());
    // Each field is written low byte first. A 300-byte code (0x12C) gives the bytes 0x2C then
    // 0x01.
    std::vector<std::uint8_t> image = {static_cast<std::uint8_t>(size & 0xFF),
                                       static_cast<std::uint8_t>(size >> 8),
                                       static_cast<std::uint8_t>(variable_size & 0xFF),
                                       static_cast<std::uint8_t>(variable_size >> 8),
                                       static_cast<std::uint8_t>(data_start & 0xFF),
                                       static_cast<std::uint8_t>(data_start >> 8)};
    image.insert(image.end(), code.begin(), code.end());
    return image;
}

}  // namespace kova::testing
