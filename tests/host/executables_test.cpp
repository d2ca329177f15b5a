// The kova and kova-bind executables: a bound application finds its own image, takes its
// whole command line as the program's arguments, and runs another image after a star.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        StatusCase{"--menu \" \" end.img", 2}, StatusCase{"--help", 0}));

}  // namespace
}  // namespace kova::testing
