// The kasm executable: files in and out, diagnostics and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Gives each test a scratch folder that SetUp creates and TearDown removes with its contents; the
// helpers read and write files there byte for byte.
class KasmCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at once apart.
        dir_ = std::filesystem::temp_directory_path() / ("kasm_cli_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(path(name), std::ios::binary) << contents;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // The exit status; stdout and stderr land in the files "out" and "err".
    int kasm(const std::string& arguments) const {
        // The macro KASM_BINARY names the executable; the shell redirects both streams into the
        // folder so read() can fetch them.
        const std::string command =
            std::string(KASM_BINARY) + " " + arguments + " >" + path("out") + " 2>" + path("err");
        // std::system returns a wait status, so WEXITSTATUS extracts the program's own exit code.
        return WEXITSTATUS(std::system(command.c_str()));
    }

    std::filesystem::path dir_;
};

// The image is 6 header bytes plus two statements, each a five-byte header and one opcode.
// Disassembling gives the same listing on stdout and through -o.
TEST_F(KasmCommandLine, AssemblesAndDisassembles) {
    write("p.kas", "10 OP_BEEP\n20 OP_END\n");
    ASSERT_EQ(kasm(path("p.kas") + " -o " + path("p.img")), 0);
    EXPECT_EQ(read("p.img").size(), 6u + 12u);
    ASSERT_EQ(kasm("--disassemble " + path("p.img")), 0);
    const std::string listing = read("out");
    EXPECT_EQ(listing, ".variables 0\n\n10 OP_BEEP\n20 OP_END\n");
    ASSERT_EQ(kasm("--disassemble " + path("p.img") + " -o " + path("q.kas")), 0);
    EXPECT_EQ(read("q.kas"), listing);
}

// Source errors exit with 1, name the file path and line, and leave no image behind.
TEST_F(KasmCommandLine, ReportsEverySourceErrorWithFileAndLine) {
    write("bad.kas", "OP_NOPE\n10 OP_END\nOP_GOTO nowhere\n");
    EXPECT_EQ(kasm(path("bad.kas") + " -o " + path("bad.img")), 1);
    const std::string err = read("err");
    EXPECT_NE(err.find(path("bad.kas") + ":1: unknown opcode"), std::string::npos) << err;
    EXPECT_NE(err.find(path("bad.kas") + ":3: undefined label"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(path("bad.img")));
}

// Usage faults and a missing input file exit with 2, while --help exits with 0 and prints its
// usage on stdout.
TEST_F(KasmCommandLine, RejectsBadUsageAndMissingFiles) {
    EXPECT_EQ(kasm(""), 2);
    EXPECT_EQ(kasm(path("p.kas")), 2);  // no -o
    EXPECT_EQ(kasm("--frob x"), 2);
    EXPECT_EQ(kasm(path("missing.kas") + " -o " + path("x.img")), 2);
    EXPECT_EQ(kasm("--help"), 0);
    EXPECT_NE(read("out").find("usage"), std::string::npos);
}

}  // namespace
