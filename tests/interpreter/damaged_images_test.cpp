// Damaged and random images must never crash kova or reach outside its blocks (the
// sanitizer build checks the latter); a program may loop, so each run is bounded. Each
// random program has a fresh folder as its only drive: its files stay there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "runtime/opcode_list.h"
#include "tests/support/case_names.h"
#include "tests/support/image_bytes.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace kova::testing {
namespace {

// Statements that would reach other programs or the printer of this machine.
bool touches_the_machine(std::string_view name) {
    for (std::string_view risky :
         {"OP_SHELL", "OP_LPRINT", "OP_LPRINT_USING", "OP_SEND_PRINT_FILE"}) {
        if (name == risky) return true;
    }
    return false;
}

// The process environment as it is now, put back when it goes: ENVIRON changes it.
class SavedEnvironment {
  public:
    SavedEnvironment() {
        for (char** entry = environ; *entry; ++entry)
            entries_.emplace_back(*entry);
    }
    ~SavedEnvironment() {
        ::clearenv();
        for (const std::string& entry : entries_) {
            const auto equals = entry.find('=');
            ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

  private:
    std::vector<std::string> entries_;
};

// The process works in an empty folder meanwhile: a file made beside the drive lands there.
class EmptyWorkingFolder {
  public:
    EmptyWorkingFolder() : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~EmptyWorkingFolder() { std::filesystem::current_path(before_); }
    EmptyWorkingFolder(const EmptyWorkingFolder&) = delete;
    EmptyWorkingFolder& operator=(const EmptyWorkingFolder&) = delete;

    bool still_empty() const { return std::filesystem::is_empty(folder_.path()); }

  private:
    TempFolder folder_;
    std::filesystem::path before_;
};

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
    const EmptyWorkingFolder outside;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<std::uint8_t> code = random_code(random);
        const auto variables = static_cast<std::uint16_t>(random() % 64);
        std::vector<std::uint8_t> image =
            image_of(code, variables, static_cast<std::uint16_t>(random()));
        if (seed % 5 == 0) image.resize(image.size() / 2);  // shorter than its header claims
        const SavedEnvironment environment;
        TempFolder drive_c;
        Session session;
        if (session.start_image(image)) {
            session.use_drive_c(drive_c.path().string());
            session.run_at_most(2000);
        }
    }
    EXPECT_TRUE(outside.still_empty());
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
