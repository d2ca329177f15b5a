// The ProgramImage: a six-byte header (CodeSize, VariableSize, DataStart) and the CodeBlock.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kova {

inline constexpr std::size_t kImageHeaderSize = 6;

struct ProgramImage {
    std::uint16_t CodeSize = 0;
    std::uint16_t VariableSize = 0;
    std::uint16_t DataStart = 0;
    std::vector<std::uint8_t> code;  // CodeSize bytes; what the file lacks stays 0
};

// Reads an image from the bytes at its start. A short image is not an error: missing
// header and code bytes read as 0. Bytes behind the CodeBlock are ignored.
ProgramImage parse_program_image(std::span<const std::uint8_t> bytes);

}  // namespace kova
