/*
 * Tests parse_program_image on bytes built by image_of. The first two little-endian header words
 * are read as code size and variable size, and the code is exactly CodeSize bytes.
 */
#include "host/program_image.h"

#include <gtest/gtest.h>

#include "tests/support/image_bytes.h"

namespace kova {
namespace {

using testing::image_of;

TEST(ProgramImage, ReadsTheHeaderWordsLittleEndian) {
    const ProgramImage image = parse_program_image(image_of({1, 2, 3}, 0x1234, 0x0002));
    EXPECT_EQ(image.CodeSize, 3);
    EXPECT_EQ(image.VariableSize, 0x1234);
    EXPECT_EQ(image.DataStart, 2);
    EXPECT_EQ(image.code, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(ProgramImage, IgnoresBytesBehindTheCodeBlock) {
    std::vector<std::uint8_t> bytes = image_of({7, 8});
    bytes.insert(bytes.end(), {9, 9, 9});
    EXPECT_EQ(parse_program_image(bytes).code, (std::vector<std::uint8_t>{7, 8}));
}

TEST(ProgramImage, MissingBytesOfAShortFileReadAsZero) {
    std::vector<std::uint8_t> bytes = image_of({5, 6, 7, 8});
    bytes.resize(bytes.size() - 2);
    EXPECT_EQ(parse_program_image(bytes).code, (std::vector<std::uint8_t>{5, 6, 0, 0}));

    // In this three-byte file, 4 and 9 are the low bytes of the code and variable sizes. The
    // missing high byte and all four code bytes read as zero.
    const ProgramImage stub = parse_program_image(std::vector<std::uint8_t>{4, 0, 9});
    EXPECT_EQ(stub.CodeSize, 4);
    EXPECT_EQ(stub.VariableSize, 9);
    EXPECT_EQ(stub.code, (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace kova
