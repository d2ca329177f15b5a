// A string being computed: its own block holding the bytes and a 0 byte, with the
// length kept beside it. No block stands for the empty string, or for a string whose
// block could not be made (the length then says how long it should have been).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "expressions/byte_block.h"

namespace kova {

struct StringTemporary {
    ByteBlock block;  // empty: no block (handle 0)
    std::uint16_t length = 0;

    bool has_block() const { return !block.empty(); }
    // The string's bytes as far as the block holds them; none without a block.
    std::span<const std::uint8_t> bytes() const {
        const std::size_t held = block.empty() ? 0 : block.size() - 1;
        return {block.data(), std::min<std::size_t>(length, held)};
    }
    std::span<std::uint8_t> bytes() {
        const std::size_t held = block.empty() ? 0 : block.size() - 1;
        return {block.data(), std::min<std::size_t>(length, held)};
    }
    // The bytes as text, for the window system.
    std::string text() const {
        const auto held = bytes();
        return std::string(held.begin(), held.end());
    }
    // Frees the block: the consumer's duty when it takes the string.
    void release() {
        block = {};
        length = 0;
    }
};

}  // namespace kova
