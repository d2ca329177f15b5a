// Starting other programs: command lines split without a shell, the program looked up
// through [Programs], the DOS name or PATH, and arguments that reach it literally.
#include <gtest/gtest.h>
#include <poll.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/kernel/programs.h"
#include "platform/kernel/win_exec.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Words = std::vector<std::string>;

// One command line and the words split_command_line must return for it.
struct SplitCase {
    const char* line;
    Words words;
};

// Names each case in gtest output by its line in quotes.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class SplitCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, AtBlanksOutsideDoubleQuotes) {
    EXPECT_EQ(split_command_line(GetParam().line), GetParam().words);
}

// Runs of blanks separate words, and leading or trailing blanks give none. A quoted part joins the
// text around it, so a"b c"d is the one word "ab cd". A lone pair of quotes gives one empty word.
// Semicolons, $( ), backticks and single quotes are ordinary characters, so 'e f' splits into two
// words.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLine,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}},
                      SplitCase{"NOTEPAD.EXE", {"NOTEPAD.EXE"}}, SplitCase{"  a   b ", {"a", "b"}},
                      SplitCase{"edit \"my file.txt\" x", {"edit", "my file.txt", "x"}},
                      SplitCase{"a\"b c\"d", {"ab cd"}}, SplitCase{"\"\"", {""}},
                      SplitCase{"x \"open", {"x", "open"}},  // an unclosed quote runs to the end
                      SplitCase{"a;b $(c) `d` 'e f'", {"a;b", "$(c)", "`d`", "'e", "f'"}}));

// The fixture's folder holds "tool", copied from /bin/true, and an empty DATA.EXE. lookup_ answers
// from programs_ and from the folder's files.
class ResolveCommand : public ::testing::Test {
  protected:
    ResolveCommand() {
        const std::string tool = folder_ / "tool";
        // std::filesystem::copy_file copies the permission bits too, so tool can be run.
        std::filesystem::copy_file("/bin/true", tool);
        const std::string data = folder_ / "DATA.EXE";
        // DATA.EXE exists but is empty, so it is no program that can run.
        std::FILE* f = std::fopen(data.c_str(), "w");
        std::fclose(f);
        // Returns the command of the first programs_ entry whose name equals the key, ignoring
        // case.
        lookup_.programs_entry = [this](std::string_view key) -> std::optional<std::string> {
            for (const auto& [name, command] : programs_) {
                if (strcasecmp(name.c_str(), std::string(key).c_str()) == 0) return command;
            }
            return std::nullopt;
        };
        // Keeps what follows the last backslash or colon and finds a folder entry of that name,
        // ignoring case. "C:\TOOL" gives "TOOL", which finds folder/tool. With no separator,
        // find_last_of returns npos, npos + 1 wraps to 0, and the whole string is used.
        lookup_.resolve = [this](std::string_view dos) -> std::optional<std::string> {
            std::string name(dos.substr(dos.find_last_of("\\:") + 1));
            for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
                if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
                    return entry.path().string();
            }
            return std::nullopt;
        };
    }
    kova::testing::TempFolder folder_;
    // The map key "calc.exe" includes its extension, while "EDIT" does not.
    std::map<std::string, std::string> programs_ = {{"EDIT", "/usr/bin/editor --new \"two words\""},
                                                    {"calc.exe", "/usr/bin/bc -q"}};
    ProgramLookup lookup_;
};

TEST_F(ResolveCommand, ProgramsEntriesComeFirstWithTheirOwnArguments) {
    // The entry's own words come first, followed by the command line's arguments after the program
    // name.
    EXPECT_EQ(resolve_command("edit a.txt", lookup_).argv,
              (Words{"/usr/bin/editor", "--new", "two words", "a.txt"}));
    EXPECT_EQ(resolve_command("C:\\WINDOWS\\EDIT.EXE", lookup_).argv,
              (Words{"/usr/bin/editor", "--new", "two words"}))
        << "folder and extension are not part of the key";
    // "CALC.EXE" still finds the entry whose key is spelled "calc.exe".
    EXPECT_EQ(resolve_command("CALC.EXE 1", lookup_).argv, (Words{"/usr/bin/bc", "-q", "1"}));
}

TEST_F(ResolveCommand, LinuxProgramsByDosNameOrOnThePath) {
    // The DOS name reaches folder/tool through resolve, and the quoted "x y" stays one argument.
    EXPECT_EQ(resolve_command("C:\\TOOL \"x y\"", lookup_).argv, (Words{folder_ / "tool", "x y"}));
    // Names resolve cannot find are looked up on PATH; find_on_path gives the expected result.
    EXPECT_EQ(resolve_command("true", lookup_).argv.at(0), find_on_path("true"));
    EXPECT_EQ(resolve_command("TRUE", lookup_).argv.at(0), find_on_path("true"))
        << "then in lower case";
}

TEST_F(ResolveCommand, ErrorsForMissingAndForeignPrograms) {
    // An empty line and names that are not found give FILE_NOT_FOUND.
    EXPECT_EQ(resolve_command("", lookup_).error, WINEXEC_FILE_NOT_FOUND);
    EXPECT_EQ(resolve_command("no-such-program-here", lookup_).error, WINEXEC_FILE_NOT_FOUND);
    EXPECT_EQ(resolve_command("C:\\NOWHERE\\X", lookup_).error, WINEXEC_FILE_NOT_FOUND);
    EXPECT_EQ(resolve_command("DATA.EXE", lookup_).error, WINEXEC_BAD_FORMAT)
        << "a file that is no Linux program";
    // WRITE.EXE and SETUP.PIF are not in the folder, yet the test expects BAD_FORMAT rather than
    // FILE_NOT_FOUND for them.
    EXPECT_EQ(resolve_command("WRITE.EXE", lookup_).error, WINEXEC_BAD_FORMAT);
    EXPECT_EQ(resolve_command("SETUP.PIF", lookup_).error, WINEXEC_BAD_FORMAT);

    std::ostringstream log;
    // The expected log names a [Programs] entry keyed WRITE, the program name without folder or
    // extension.
    EXPECT_EQ(WinExec("c:\\apps\\write.exe letter.wri", 5, lookup_, log), WINEXEC_BAD_FORMAT);
    EXPECT_NE(log.str().find("[Programs] WRITE="), std::string::npos) << log.str();
}

// Waits for a child to end through its pid descriptor: no guessing at times.
void wait_for_end(pid_t pid) {
    // pidfd_open gives a descriptor that becomes readable when the process ends.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return;  // already ended and reaped
    pollfd ended{fd, POLLIN, 0};
    // Waits at most 10000 ms. A timeout is not reported; the checks that follow show whether touch
    // finished.
    poll(&ended, 1, 10000);
    close(fd);
}

TEST(StartDetached, ArgumentsReachTheProgramLiterally) {
    kova::testing::TempFolder folder;
    // Each name holds characters a shell would act on. Run through a shell, "$(touch x)" would
    // make a file x and "*" would expand.
    const Words names = {"a;b", "c d", "$(touch x)", "`y`", "*", "\\e"};
    Words argv = {"touch"};
    for (const std::string& name : names)
        argv.push_back(folder / name);
    const pid_t pid = start_detached(argv);
    ASSERT_GT(pid, 0);
    wait_for_end(pid);
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // No file x means no command substitution took place.
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    // Exactly the six named files exist and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 6);
}

TEST(StartDetached, ProgramsThatCannotStart) {
    // A program that cannot start is reported as a negative errno. An empty argv is refused with a
    // negative value too.
    EXPECT_EQ(start_detached({"/no/such/program"}), -ENOENT);
    EXPECT_LT(start_detached({}), 0);
    std::string output;
    // Returns the exit status and collects stdout and stderr into one string, in the order they
    // were written.
    EXPECT_EQ(run_to_end({"sh", "-c", "echo out; echo err >&2; exit 3"}, &output), 3);
    EXPECT_EQ(output, "out\nerr\n");
    // Here a program that cannot start gives -1, not a negative errno as start_detached does.
    EXPECT_EQ(run_to_end({"/no/such/program"}), -1);
}

}  // namespace
}  // namespace platform
