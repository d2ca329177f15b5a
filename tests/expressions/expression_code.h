// Builders of expression code and statement bytes, so that tests read like the code they
// stand for: integer(2) + integer(3) + op('+') + end().
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expressions/evaluator.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "runtime/runtime.h"
#include "tests/support/session.h"

namespace kova::testing {

using Bytes = std::vector<std::uint8_t>;

// Takes the left operand by value and appends to it, so a chain such as integer(2) + integer(3) +
// end() builds the bytes left to right.
inline Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Low byte first: word(0x86A0) gives 0xA0, 0x86.
inline Bytes word(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

// The 0 byte that ends an expression; Evaluate returns its offset.
inline Bytes end() {
    return {0};
}
inline Bytes op(char symbol) {
    return {static_cast<std::uint8_t>(symbol)};
}
inline Bytes function(std::uint8_t code) {
    return {3, code};
}
// Class 2, subtype 1, then the value's two's-complement word: integer(-1) ends in 0xFF, 0xFF.
inline Bytes integer(std::int16_t value) {
    return Bytes{2, 1} + word(static_cast<std::uint16_t>(value));
}
inline Bytes number(double value) {
    // Class 2, subtype 4, then the eight bytes of the double's bit pattern, low byte first.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Bytes bytes{2, 4};
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return bytes;
}
inline Bytes text(std::string_view characters) {
    // Class 2, subtype 5, then the characters and a closing 0; without that 0 the evaluator reads
    // past the literal.
    Bytes bytes{2, 5};
    bytes.insert(bytes.end(), characters.begin(), characters.end());
    bytes.push_back(0);
    return bytes;
}
// Class 1 with the type code as subtype, then the variable's offset in VariableBlock.
inline Bytes variable(std::uint8_t type, std::uint16_t offset) {
    return Bytes{1, type} + word(offset);
}
// The reference of an array: element TypeCode, base offset, dimension words W[0] to W[n-1].
inline Bytes array(std::uint8_t type, std::uint16_t base, std::initializer_list<std::uint16_t> w) {
    Bytes bytes = Bytes{type} + word(base) + Bytes{static_cast<std::uint8_t>(w.size())};
    for (const std::uint16_t bound : w)
        bytes = bytes + word(bound);
    return bytes;
}
inline Bytes element(std::uint8_t type, std::uint16_t base,
                     std::initializer_list<std::uint16_t> w) {
    // Class 1, subtype 6, followed by the array reference that element_index reads.
    return Bytes{1, 6} + array(type, base, w);
}

// A runtime with a VariableBlock and string storage, without a program running.
class ExpressionTest : public ::testing::Test {
  protected:
    static constexpr std::uint16_t kVariableSize = 256;

    ExpressionTest() {
        // All zeros, so every string variable starts without a block and every number reads 0.
        rt.program.VariableBlock.assign(kVariableSize, 0);
        CreateStringStorage(rt, kVariableSize);
    }
    void load(const Bytes& code) { rt.program.Code = CodeBlock(code); }
    std::uint32_t evaluate(const Bytes& code) {
        load(code);
        return Evaluate(rt, 0);
    }
    // Runs one statement handler, of any layer, on the code from offset 0.
    template <typename Handler>
    void execute(Handler handler, const Bytes& code) {
        load(code);
        // Reset so the handler starts at offset 0 of the loaded code.
        rt.loop.ProgramCounter = 0;
        handler(rt);
    }
    std::string string_variable(std::uint16_t offset) {
        // Reads the descriptor stored at the offset, then the pool bytes named by its id and
        // length.
        const StringDescriptor descriptor = load_descriptor(rt, offset);
        const auto bytes = PoolString(rt, descriptor.id, descriptor.length);
        return {bytes.begin(), bytes.end()};
    }
    void set_string_variable(std::uint16_t offset, std::string_view value) {
        store_string(rt, offset,
                     std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
    }
    std::string top_string() {
        // Copies the top temporary without popping it.
        const auto bytes = rt.evaluator.StringStack.top().bytes();
        return {bytes.begin(), bytes.end()};
    }

    Session session;
    // Bound to the Runtime owned by session, which is declared first and so is constructed first.
    Runtime& rt = session.rt();
};

}  // namespace kova::testing
