// kova ended from outside: the built kova, headless, on a program that has written a line
// it still buffers and then waits. Each signal ends it with the line on the disk; a line
// the disk cannot take is reported and the exit status says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

// READY is a pipe: the program's line in it tells the test that the program waits.
constexpr const char* kWaitingWriter = R"KAS(
    10 OP_OPEN ["O"] [1] ["DATA.TXT"] [0] | OP_SELECT_FILE [1] | OP_PRINT_FILE ["written"] | OP_PRINT_FILE_END
    20 OP_OPEN ["O"] [2] ["ready"] [0] | OP_SELECT_FILE [2] | OP_PRINT_FILE ["ready"] | OP_PRINT_FILE_END
    30 OP_CLOSE [2]
    loop:
    40 OP_SLEEP [1] | OP_GOTO loop
)KAS";

// A bound on waiting for a process that does not answer, never reached when kova works.
constexpr int kPatienceMs = 60000;

struct SignalCase {
    const char* name;
    int signal;
    bool full_disk;  // DATA.TXT is a link to /dev/full
    int exit_status;
    const char* message;  // a message box line kova writes on its way out
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

// kova --headless on the image, started in the folder (its C: drive), output kept there.
pid_t start_kova(const TempFolder& folder, const std::string& image) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        const int out = ::open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::unsetenv("KOVA_OPTIONS");
        ::execl(KOVA_BINARY, "kova", "--headless", image.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool readable_within(int fd, int milliseconds) {
    pollfd wait{fd, POLLIN, 0};
    return ::poll(&wait, 1, milliseconds) == 1;
}

// The exit status, or -1 when the process did not end by itself.
int exit_status_of(pid_t pid) {
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process >= 0) {
        const bool ended = readable_within(process, kPatienceMs);
        ::close(process);
        if (!ended) ::kill(pid, SIGKILL);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class SignalEnd : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalEnd, ClosesTheFilesAndEnds) {
    const SignalCase& c = GetParam();
    TempFolder folder;
    if (c.full_disk) {
        if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
        std::filesystem::create_symlink("/dev/full", folder.path() / "DATA.TXT");
    }
    ASSERT_EQ(::mkfifo((folder / "READY").c_str(), 0600), 0);
    const int ready = ::open((folder / "READY").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(ready, 0);
    const pid_t pid = start_kova(folder, write_temp_file(assemble_or_fail(kWaitingWriter)));
    ASSERT_GT(pid, 0);
    const bool waiting = readable_within(ready, kPatienceMs);
    ::close(ready);
    if (waiting) ::kill(pid, c.signal);
    const int status = exit_status_of(pid);
    ASSERT_TRUE(waiting) << folder.read("stderr");
    EXPECT_EQ(status, c.exit_status) << folder.read("stderr");
    if (!c.full_disk) {
        EXPECT_EQ(folder.read("DATA.TXT"), "written\r\n");
    }
    EXPECT_NE(folder.read("stderr").find(c.message), std::string::npos) << folder.read("stderr");
}

constexpr const char* kFilesQuestion =
    "MessageBox [WARNING FILES ARE OPEN]: Termination, Close Files and Quit?\n";

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalEnd,
    ::testing::Values(
        SignalCase{"Term", SIGTERM, false, 0, kFilesQuestion},
        SignalCase{"Hangup", SIGHUP, false, 0, kFilesQuestion},
        SignalCase{"Interrupt", SIGINT, false, 0, kFilesQuestion},
        SignalCase{"FullDisk", SIGTERM, true, 1,
                   "MessageBox [*** RUNTIME ERROR ***]: Disk Full or Device I/O Error writing "
                   "DATA.TXT\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kova::testing
