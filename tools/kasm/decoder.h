// Turns the instructions and expressions of a CodeBlock into text pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "tools/kasm/pieces.h"

namespace kasm {

struct Decoded {
    std::size_t size = 0;
    Pieces pieces;
};

// Each call gives nullopt when the bytes at `at` cannot be written in the text form: an
// unknown opcode, operands running past the CodeBlock or an element without a text form.
class Decoder {
  public:
    explicit Decoder(std::span<const std::uint8_t> code) : code_(code) {}

    // An opcode and its operands.
    std::optional<Decoded> instruction(std::size_t at) const;
    // "[elements]": an expression and its terminator.
    std::optional<Decoded> expression(std::size_t at) const;
    // A DATA item: its elements without brackets, and its terminator.
    std::optional<Decoded> data_item(std::size_t at) const;

  private:
    std::span<const std::uint8_t> code_;
};

}  // namespace kasm
