// Damaged and random images must never crash kova or reach outside its blocks (the
// sanitizer build checks the latter); a program may loop, so each run is bounded. Every
// opcode runs: each random program has a throw-away folder as its whole machine.
#include <gtest/gtest.h>

#include <random>

#include "runtime/opcode_list.h"
#include "tests/support/case_names.h"
#include "tests/support/image_bytes.h"
#include "tests/support/session.h"
#include "tests/support/throw_away_folder.h"

namespace kova::testing {
namespace {

// Random code biased towards real statements: headers, known opcodes and expression bytes.
std::vector<std::uint8_t> random_code(std::mt19937& random) {
    std::vector<std::uint8_t> opcodes;
    for (const OpcodeInfo& info : kOpcodes)
        opcodes.push_back(info.number);
    std::vector<std::uint8_t> code(std::uniform_int_distribution<std::size_t>(0, 400)(random));
    for (std::size_t i = 0; i < code.size(); ++i) {
        switch (random() % 4) {
            case 0:
                code[i] = opcodes[random() % opcodes.size()];
                break;
            case 1:
                code[i] = static_cast<std::uint8_t>(random() % 6);  // classes and TypeCodes
                break;
            default:
                code[i] = static_cast<std::uint8_t>(random());
        }
    }
    return code;
}

TEST(DamagedImages, RandomProgramsRunWithoutHarm) {
    ThrowAwayFolder machine;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        machine.clear();
        std::mt19937 random(seed);
        std::vector<std::uint8_t> code = random_code(random);
        const auto variables = static_cast<std::uint16_t>(random() % 64);
        std::vector<std::uint8_t> image =
            image_of(code, variables, static_cast<std::uint16_t>(random()));
        if (seed % 5 == 0) image.resize(image.size() / 2);  // shorter than its header claims
        Session session(machine.options());
        if (session.start_image(image)) session.run_at_most(2000);
    }
}

struct HeaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DamagedHeader, EndsWithAnUnknownInstructionNotACrash) {
    Session session;
    EXPECT_EQ(session.run_image(GetParam().bytes), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DamagedHeader,
    ::testing::Values(HeaderCase{"Empty", {}}, HeaderCase{"ThreeBytes", {1, 0, 0}},
                      HeaderCase{"NoVariables", image_of({1, 6, 0, 10, 0, 255}, 0)},
                      HeaderCase{"HugeSizes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0}},
                      HeaderCase{"ZeroCodeSizeWithBytes", {0, 0, 4, 0, 0, 0, 1, 6, 0, 10, 0, 81}}),
    CaseName());

}  // namespace
}  // namespace kova::testing
