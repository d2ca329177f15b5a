// Damaged and random images must never crash kova or reach outside its blocks (the
// sanitizer build checks the latter); a program may loop, so each run is bounded.
#include <gtest/gtest.h>

#include <random>

#include "runtime/opcode_list.h"
#include "tests/support/image_bytes.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

// Statements that would touch the files, the clock or other programs of this machine.
bool touches_the_machine(std::string_view name) {
    for (std::string_view risky :
         {"OP_KILL", "OP_NAME", "OP_MKDIR", "OP_RMDIR", "OP_CHDIR", "OP_SHELL", "OP_FILES",
          "OP_ENVIRON", "OP_SET_DATE", "OP_SET_TIME", "OP_OPEN", "OP_RUN", "OP_CHAIN_COMMON",
          "OP_LPRINT", "OP_LPRINT_USING", "OP_SEND_PRINT_FILE"}) {
        if (name == risky) return true;
    }
    return false;
}

// Random code biased towards real statements: headers, known opcodes and expression bytes.
std::vector<std::uint8_t> random_code(std::mt19937& random) {
    std::vector<std::uint8_t> safe_opcodes;
    for (const OpcodeInfo& info : kOpcodes) {
        if (!touches_the_machine(info.name)) safe_opcodes.push_back(info.number);
    }
    std::vector<std::uint8_t> code(std::uniform_int_distribution<std::size_t>(0, 400)(random));
    for (std::size_t i = 0; i < code.size(); ++i) {
        switch (random() % 4) {
            case 0:
                code[i] = safe_opcodes[random() % safe_opcodes.size()];
                break;
            case 1:
                code[i] = static_cast<std::uint8_t>(random() % 6);  // classes and TypeCodes
                break;
            default:
                code[i] = static_cast<std::uint8_t>(random());
        }
    }
    for (std::uint8_t& byte : code) {
        const OpcodeInfo* info = find_opcode(byte);
        if (info && touches_the_machine(info->name)) byte = 0;
    }
    return code;
}

TEST(DamagedImages, RandomProgramsRunWithoutHarm) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::vector<std::uint8_t> code = random_code(random);
        const auto variables = static_cast<std::uint16_t>(random() % 64);
        std::vector<std::uint8_t> image =
            image_of(code, variables, static_cast<std::uint16_t>(random()));
        if (seed % 5 == 0) image.resize(image.size() / 2);  // shorter than its header claims
        Session session;
        if (session.start_image(image)) session.run_at_most(2000);
        SCOPED_TRACE(seed);
    }
}

struct HeaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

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
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kova::testing
