// The assembler and disassembler of ProgramImages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kasm {

struct Diagnostic {
    int line = 0;
    std::string message;
};

struct AssembleResult {
    std::vector<std::uint8_t> image;  // the whole ProgramImage, header included
    std::vector<Diagnostic> errors;   // empty on success
    bool ok() const { return errors.empty(); }
};

AssembleResult assemble(std::string_view source);

// Text that assemble() turns back into exactly `image`, whatever its bytes.
std::string disassemble(const std::vector<std::uint8_t>& image);

}  // namespace kasm
