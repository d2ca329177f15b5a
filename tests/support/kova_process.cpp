/*
 * Runs kova as a forked child with its own leak suppressions, display and WIN.INI, then lets a
 * test wait for it to exit and drive its windows through xdotool on the same X display. Everything
 * the child needs is prepared before the fork, so the child only sets variables and execs. The
 * exit status is cached in status_, which the destructor checks so that a child already reaped is
 * not killed again.
 */
#include "tests/support/kova_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/session.h"

namespace kova::testing {

KovaProcess::KovaProcess(const Xvfb& server, const std::vector<std::string>& arguments)
    : display_(server.display()) {
    // The desktop's bus library keeps memory for the life of the process; the leak checker
    // of a sanitizer build must not count it against kova.
    const std::string text = "leak:libdbus-1.so\n";
    const std::string suppressions =
        "suppressions=" + write_temp_file({text.begin(), text.end()}, ".supp");
    // Its own WIN.INI, where drive T: is the temporary folder, as for programs in the tests.
    const std::string home = ::testing::TempDir() + "kova_home_" + std::to_string(::getpid());
    // The folder is named after this test process's pid, so test binaries running at the same time
    // do not share one home.
    std::filesystem::create_directories(home);
    std::ofstream(home + "/WIN.INI") << "[Drives]\n"
                                     << kTempDrive << "=" << ::testing::TempDir() << "\n";
    std::vector<std::string> words{"kova"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into `words`, whose copy in the child stays alive until execv replaces
    // the process image.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("KOVA_HOME", home.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("KOVA_OPTIONS");
        ::execv(KOVA_BINARY, argv.data());
        ::_exit(127);
    }
}

KovaProcess::~KovaProcess() {
    // Only a child that wait_for_exit has not yet reaped is killed, and it is then waited for so
    // it leaves no zombie.
    if (pid_ > 0 && !status_ && ::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
}

std::optional<int> KovaProcess::wait_for_exit(std::chrono::milliseconds time) {
    if (status_ || pid_ <= 0) return status_;
    const auto give_up = std::chrono::steady_clock::now() + time;
    int status = 0;
    // Polls every 50 ms without blocking and returns nothing once the deadline passes, leaving
    // status_ unset so a later call can try again.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}

std::string KovaProcess::xdotool(const std::string& arguments) const {
    return run("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
}

std::string KovaProcess::main_window() const {
    return first_line(xdotool("search --sync --onlyvisible --pid " + std::to_string(pid_)));
}

}  // namespace kova::testing
