// The two text forms of a ProgramImage that disassemble() chooses between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kasm {

// Statements, instructions, labels and DATA lines; raw bytes only where nothing else fits.
std::string listing(const std::vector<std::uint8_t>& image);

// Header directives and the CodeBlock as raw bytes.
std::string raw_listing(const std::vector<std::uint8_t>& image);

}  // namespace kasm
