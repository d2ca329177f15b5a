// kova in a real window on a private X server: a program waits in INPUT, xdotool types
// a line and Enter, and the program ends with the line stored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/session.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

// The exit status of the child, or nothing when it has not ended within the time.
std::optional<int> wait_for_exit(pid_t child, std::chrono::milliseconds time) {
    const auto give_up = std::chrono::steady_clock::now() + time;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : -1;
}

TEST(RealWindow, TypedLineEndsTheInputAndIsStored) {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    // A wrong line asks again: keys typed before the window waits in INPUT are not part
    // of the line, so the test types until the program has its line.
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 4
        .var NAME string 0
        10 OP_PRINT_ITEM ["Name? "]
        ask:
        20 OP_INPUT NAME | OP_INPUT_STORE
        30 OP_JUMP_IF_FALSE [NAME "kova" =] ask
        40 OP_END
    )"));
    // The desktop's bus library keeps memory for the life of the process; the leak checker
    // of a sanitizer build must not count it against kova.
    const std::string text = "leak:libdbus-1.so\n";
    const std::string suppressions =
        "suppressions=" + write_temp_file({text.begin(), text.end()}, ".supp");
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
        ::setenv("DISPLAY", server.display().c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("KOVA_OPTIONS");
        ::execl(KOVA_BINARY, "kova", image.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    const std::string xdotool = "DISPLAY=" + server.display() + " xdotool ";
    const std::string window =
        first_line(run(xdotool + "search --sync --onlyvisible --name '' 2>/dev/null"));
    std::optional<int> status;
    for (int attempt = 0; attempt < 10 && !status; ++attempt) {
        run(xdotool + "windowfocus --sync " + window + " type kova 2>/dev/null");
        run(xdotool + "key --window " + window + " Return 2>/dev/null");
        status = wait_for_exit(child, std::chrono::seconds(2));
    }
    if (!status) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kova::testing
