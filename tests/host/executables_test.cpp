// The kova and kova-bind executables: a bound application finds its own image, takes its
// whole command line as the program's arguments, and runs another image after a star.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

class Executables : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kova_exe_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string image(const std::string& name, const std::string& source) const {
        const std::vector<std::uint8_t> bytes = assemble_or_fail(source);
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }

    // The exit status; stderr lands in `errors_`.
    int run(const std::string& command) {
        const std::string line = "cd " + dir_.string() + " && " + command + " 2>" + path("err");
        const int status = WEXITSTATUS(std::system(line.c_str()));
        std::ifstream in(path("err"));
        std::stringstream text;
        text << in.rdbuf();
        errors_ = text.str();
        return status;
    }

    std::filesystem::path dir_;
    std::string errors_;
};

// Shows 1000 plus the length of the program's argument string.
constexpr const char* kArgumentLength = "10 OP_ERROR [FN_COMMAND FN_LEN 1000 +]\n";

TEST_F(Executables, ABoundApplicationRunsItsOwnImageWithItsArguments) {
    const std::string img = image("len.img", kArgumentLength);
    ASSERT_EQ(run(std::string(KOVA_BIND_BINARY) + " " + img + " -o " + path("app")), 0);
    // Started from another folder, it still finds itself.
    EXPECT_EQ(run("KOVA_OPTIONS=--headless " + path("app") + " one two"), 1);
    EXPECT_EQ(errors_, probe_message(10, 1007));
    EXPECT_EQ(run("KOVA_OPTIONS=--headless " + path("app")), 1);
    EXPECT_EQ(errors_, probe_message(10, 1000));
}

TEST_F(Executables, ABoundApplicationRunsAnotherImageAfterAStar) {
    image("len.img", kArgumentLength);
    const std::string other = image("other.img", "10 OP_ERROR [1234]\n");
    ASSERT_EQ(run(std::string(KOVA_BIND_BINARY) + " len.img -o app"), 0);
    EXPECT_EQ(run("KOVA_OPTIONS=--headless ./app *" + other), 1);
    EXPECT_EQ(errors_, probe_message(10, 1234));
}

struct StatusCase {
    const char* arguments;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.arguments;
}

class KovaExitStatus : public Executables, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(KovaExitStatus, FollowsTheContract) {
    image("end.img", "10 OP_END\n");
    image("error.img", "10 OP_ERROR [5]\n");
    EXPECT_EQ(run(std::string(KOVA_BINARY) + " " + GetParam().arguments), GetParam().status)
        << errors_;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KovaExitStatus,
    ::testing::Values(
        StatusCase{"--headless end.img", 0}, StatusCase{"--headless error.img", 1},
        StatusCase{"--headless missing.img", 2}, StatusCase{"--no-such-option end.img", 2},
        StatusCase{"--answer , end.img", 2}, StatusCase{"--answer 1,,2 end.img", 2},
        StatusCase{"--answer 65535 end.img", 2}, StatusCase{"--answer maybe end.img", 2},
        StatusCase{"--answer 6,OK:x.txt end.img", 0}, StatusCase{"--script missing.txt end.img", 2},
        StatusCase{"--menu \" \" end.img", 2}, StatusCase{"--trace= end.img", 2},
        StatusCase{"--help", 0}),
    CaseName());

std::string text_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Executables, TheDemoInATerminalPrintsItsDialogueAsItGoes) {
    ASSERT_EQ(
        run(std::string(KASM_BINARY) + " " KOVA_SOURCE_DIR "/examples/hello.kas -o hello.img"), 0);
    EXPECT_EQ(run("printf 'Ada\\n' | " + std::string(KOVA_BINARY) + " --tty hello.img >out"), 0)
        << errors_;
    EXPECT_EQ(text_of(path("out")),
              "Hello from kova!\n\nWhat is your name? Ada\nNice to meet you, Ada!\n"
              "Close the window to end.\n");
}

TEST_F(Executables, TheTraceGoesToItsFileAndAFileThatCannotBeWrittenIsAnError) {
    image("two.img", "10 OP_PRINT_NEWLINE\n20 OP_END\n");
    EXPECT_EQ(run(std::string(KOVA_BINARY) + " --headless --trace=trace.log two.img"), 0);
    EXPECT_EQ(text_of(path("trace.log")),
              "    10 0000 OP_STATEMENT\n    10 0005 OP_PRINT_NEWLINE\n"
              "    20 0006 OP_STATEMENT\n    20 000B OP_END\n");
    EXPECT_EQ(run(std::string(KOVA_BINARY) + " --headless --trace=no/such/folder two.img"), 2);
    EXPECT_NE(errors_.find("cannot write the trace"), std::string::npos) << errors_;
}

TEST_F(Executables, AFolderAPipeADeviceOrAnUnreadableFileIsNoProgramAndNothingWaits) {
    std::filesystem::create_directory(path("folder.img"));
    ASSERT_EQ(::mkfifo(path("pipe.img").c_str(), 0600), 0);
    image("locked.img", "10 OP_END\n");
    std::filesystem::permissions(path("locked.img"), std::filesystem::perms::none);
    // Root reads every file: the unreadable case needs an ordinary user.
    const bool can_lock = ::geteuid() != 0;
    for (const std::string name : {"folder.img", "pipe.img", "/dev/zero", "locked.img"}) {
        if (name == "locked.img" && !can_lock) continue;
        EXPECT_EQ(run(std::string(KOVA_BINARY) + " --headless " + name), 2) << name;
        EXPECT_NE(errors_.find("I can't find File " + name), std::string::npos) << errors_;
    }
}

// Each damage leaves bytes behind kova that no sound trailer describes.
struct TrailerDamage {
    const char* name;
    void (*apply)(std::string& executable);
};

void PrintTo(const TrailerDamage& c, std::ostream* os) {
    *os << c.name;
}

class DamagedTrailer : public Executables, public ::testing::WithParamInterface<TrailerDamage> {};

// kova bound to a one-statement program, made once for every damage.
const std::string& bound_executable() {
    static const std::string bytes = [] {
        const std::string image = write_temp_file(assemble_or_fail("10 OP_END\n"));
        const std::string app = image + ".app";
        EXPECT_EQ(std::system((std::string(KOVA_BIND_BINARY) + " " + image + " -o " + app).c_str()),
                  0);
        return text_of(app);
    }();
    return bytes;
}

TEST_P(DamagedTrailer, SaysSoAndEndsWithStatus2) {
    std::string executable = bound_executable();
    GetParam().apply(executable);
    std::ofstream(path("damaged"), std::ios::binary) << executable;
    std::filesystem::permissions(path("damaged"), std::filesystem::perms::owner_all);
    EXPECT_EQ(run("KOVA_OPTIONS=--headless ./damaged prog.img"), 2);
    EXPECT_NE(errors_.find("damaged"), std::string::npos) << errors_;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedTrailer,
    ::testing::Values(
        TrailerDamage{"CutShort", [](std::string& e) { e.resize(e.size() - 3); }},
        TrailerDamage{"TrailerCutOff", [](std::string& e) { e.resize(e.size() - 16); }},
        TrailerDamage{"MarkOverwritten", [](std::string& e) { e[e.size() - 1] = 'X'; }},
        TrailerDamage{"OffsetOneOff", [](std::string& e) { ++e[e.size() - 16]; }},
        TrailerDamage{"OffsetBeyondTheFile", [](std::string& e) { e[e.size() - 10] = 0x7F; }}),
    CaseName());

}  // namespace
}  // namespace kova::testing
