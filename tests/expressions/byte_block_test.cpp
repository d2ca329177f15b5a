/*
 * Checks that ByteBlock keeps every byte whether it stores them inside itself or on the heap,
 * through copy, move, resize and assignment across the kInline boundary, and when it is filled
 * with one value.
 */
#include "expressions/byte_block.h"

#include <gtest/gtest.h>

#include <string>

namespace kova::testing {
namespace {

// Turns every byte into a string so that blocks compare and print as text.
std::string text_of(const ByteBlock& block) {
    return std::string(block.begin(), block.end());
}

ByteBlock block_of(const std::string& text) {
    ByteBlock block(text.size(), 0);
    std::copy(text.begin(), text.end(), block.begin());
    return block;
}

// Short blocks live inside, long ones on the heap; copies, moves and growth across that
// boundary keep every byte.
TEST(ByteBlock, KeepsItsBytesInsideAndOnTheHeap) {
    // Lengths 0, 5, kInline and kInline + 1 fall on both sides of the inline limit, and 1000
    // starts on the heap.
    for (const std::size_t length : {std::size_t{0}, std::size_t{5}, ByteBlock::kInline,
                                     ByteBlock::kInline + 1, std::size_t{1000}}) {
        std::string text(length, 'x');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const ByteBlock original = block_of(text);
        ByteBlock copy = original;
        EXPECT_EQ(text_of(copy), text) << length;
        ByteBlock moved = std::move(copy);
        EXPECT_EQ(text_of(moved), text) << length;
        // The moved-from block must be left empty.
        EXPECT_TRUE(copy.empty()) << length;  // NOLINT(bugprone-use-after-move)
        // Growing by 200 adds zero bytes after the kept text, and shrinking keeps the first half.
        moved.resize(length + 200);
        EXPECT_EQ(text_of(moved), text + std::string(200, '\0')) << length;
        moved.resize(length / 2);
        EXPECT_EQ(text_of(moved), text.substr(0, length / 2)) << length;
        moved = original;
        EXPECT_EQ(text_of(moved), text) << length;
    }
}

TEST(ByteBlock, FilledWithOneValue) {
    EXPECT_EQ(text_of(ByteBlock(3, 'z')), "zzz");
    EXPECT_EQ(text_of(ByteBlock(300, 'z')), std::string(300, 'z'));
}

}  // namespace
}  // namespace kova::testing
