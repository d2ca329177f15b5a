// disassemble() then assemble() gives back every image byte for byte; the readable listing
// alone manages that too, so the raw fallback is never what keeps the promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "runtime/opcode_list.h"
#include "tools/kasm/kasm.h"
#include "tools/kasm/listing.h"

namespace kasm {
namespace {

using Image = std::vector<std::uint8_t>;

// Each of the three texts the tool can print for an image (listing, raw_listing and disassemble)
// must assemble without errors into exactly the same bytes. An ASSERT here only leaves this
// helper, so loops that call it check HasFatalFailure themselves to stop.
void expect_round_trip(const Image& image) {
    for (const std::string& text : {listing(image), raw_listing(image), disassemble(image)}) {
        const AssembleResult result = assemble(text);
        // On failure this shows the first error and the whole text that would not assemble.
        ASSERT_TRUE(result.ok()) << result.errors.front().line << ": "
                                 << result.errors.front().message << "\n"
                                 << text;
        ASSERT_EQ(result.image, image) << text;
    }
}

// Records a nonfatal failure when the source does not assemble, but still returns whatever image
// came out.
Image assembled(const std::string& source) {
    const AssembleResult result = assemble(source);
    EXPECT_TRUE(result.ok());
    return result.image;
}

// Collects every .kas file anywhere under the tests folder of the source tree, in directory
// iteration order, which is not sorted.
std::vector<std::filesystem::path> kas_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(KOVA_SOURCE_DIR "/tests")) {
        if (entry.path().extension() == ".kas") files.push_back(entry.path());
    }
    return files;
}

TEST(KasmRoundTrip, EverySourceFileOfTheTests) {
    for (const std::filesystem::path& path : kas_files()) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path);
        std::stringstream source;
        source << in.rdbuf();
        // Each file must assemble as written before its image is put through the round trip.
        const AssembleResult result = assemble(source.str());
        ASSERT_TRUE(result.ok()) << result.errors.front().line << ": "
                                 << result.errors.front().message;
        expect_round_trip(result.image);
    }
}

// A small program touching statements, labels, DATA and most operand kinds.
const Image& sample() {
    // Static, so the sample is assembled on the first call and the same bytes are shared by every
    // later test.
    static const Image image = assembled(R"(
.variables 40
10 OP_LET int@0 [1] | OP_FOR_DIRECTION [int@0 10] cmp
loop:
20 OP_PRINT_USING ["##"] {[int@0]} | OP_PRINT_NEWLINE
30 OP_INCREMENT int@0 | OP_JUMP_IF_TRUE [int@0 10 cmp: <=] loop
40 OP_READ [int@0] single@8(10) | OP_ON_GOSUB [int@0] (loop, sub)
50 DATA 1.5!, "x", -3
60 DATA 2&
sub: 70 OP_RETURN 0 | OP_EVAL [call(sub, 1, 0) FN_MID fn(16)]
)");
    return image;
}

// Three kinds of damage on the sample: every prefix, from empty to the whole image; junk appended
// after it; and each code byte overwritten in turn with four values.
TEST(KasmRoundTrip, DamagedImages) {
    const Image& image = sample();
    for (std::size_t size = 0; size <= image.size(); ++size) {
        SCOPED_TRACE("truncated to " + std::to_string(size));
        expect_round_trip(Image(image.begin(), image.begin() + static_cast<long>(size)));
    }
    Image garbage_after = image;
    garbage_after.insert(garbage_after.end(), {0x01, 0xFF, 0x00, 0x4C, 0x02});
    expect_round_trip(garbage_after);
    // Starting at 6 leaves the six header bytes untouched; plausible_image builds a header of the
    // same length.
    for (std::size_t at = 6; at < image.size(); ++at) {
        SCOPED_TRACE("bad byte at " + std::to_string(at));
        for (std::uint8_t bad : {0x00, 0x01, 0x09, 0xFF}) {
            Image damaged = image;
            damaged[at] = bad;
            expect_round_trip(damaged);
        }
    }
    Image claims_more = image;
    // Byte 1 is the high byte of the little-endian size, so the header now claims at least 0x4000
    // bytes.
    claims_more[1] = 0x40;  // CodeSize far beyond the file
    expect_round_trip(claims_more);
}

// Images built from pieces that look like code, so the decoder gets deep before it fails.
Image plausible_image(std::mt19937& random) {
    // pick(n) draws from 0 to n - 1, and byte() draws a full byte.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto byte = [&] { return static_cast<std::uint8_t>(pick(256)); };
    Image code;
    const int pieces = 1 + pick(40);
    for (int i = 0; i < pieces; ++i) {
        switch (pick(6)) {
            case 0:  // a statement header pointing nearby
                // Five bytes whose second is the current length plus 5 to 16, cut to a byte. At
                // length 3 with a draw of 2 it is 10.
                code.insert(code.end(), {1, static_cast<std::uint8_t>(code.size() + 5 + pick(12)),
                                         0, byte(), 0});
                break;
            case 1:
                code.push_back(
                    kova::kOpcodes[pick(static_cast<int>(std::size(kova::kOpcodes)))].number);
                break;
            case 2:
                code.insert(code.end(), {2, static_cast<std::uint8_t>(1 + pick(5)), byte(), 0});
                break;
            case 3:
                code.insert(code.end(), {1, static_cast<std::uint8_t>(1 + pick(7)), byte(), 0});
                break;
            case 4:
                code.push_back(static_cast<std::uint8_t>(pick(8)));
                break;
            default:
                code.push_back(byte());
        }
    }
    // One time in four, the size written into the header is 0 to 2 less than the length of the
    // code that follows.
    const auto size = static_cast<std::uint16_t>(code.size() - (pick(4) == 0 ? pick(3) : 0));
    // A six-byte header: the size with its low byte first, a random byte, 0, then 8 one time in
    // four or else 0 to 63, then 0.
    Image image = {static_cast<std::uint8_t>(size),
                   static_cast<std::uint8_t>(size >> 8),
                   byte(),
                   0,
                   static_cast<std::uint8_t>(pick(4) == 0 ? 8 : pick(64)),
                   0};
    image.insert(image.end(), code.begin(), code.end());
    return image;
}

TEST(KasmRoundTrip, PseudoRandomImages) {
    // A fixed seed makes every run draw the same 300 images, so a failing round can be repeated by
    // its number.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Image image;
        // Every third round is up to 63 purely random bytes. The other rounds look like code.
        if (round % 3 == 0) {
            image.resize(random() % 64);
            std::generate(image.begin(), image.end(), [&] { return random() & 0xFF; });
        } else {
            image = plausible_image(random);
        }
        expect_round_trip(image);
        // Stops at the first fatal failure, since expect_round_trip cannot end the test by itself.
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(KasmRoundTrip, SpliceOfTheSample) {
    // Pieces of a real image shuffled together keep whole instructions and expressions.
    std::mt19937 random(7);
    const Image& image = sample();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Keeps the six header bytes, then appends random pieces of 1 to 12 bytes from the code
        // until the splice is at least as long as the sample. The last piece may overshoot.
        Image spliced(image.begin(), image.begin() + 6);
        while (spliced.size() < image.size()) {
            const std::size_t from = 6 + random() % (image.size() - 6);
            const std::size_t length =
                std::min<std::size_t>(1 + random() % 12, image.size() - from);
            spliced.insert(spliced.end(), image.begin() + static_cast<long>(from),
                           image.begin() + static_cast<long>(from + length));
        }
        expect_round_trip(spliced);
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace kasm
