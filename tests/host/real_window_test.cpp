// kova in a real window on a private X server: a program waits in INPUT, xdotool types
// a line and Enter, and the program ends with the line stored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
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

// Starts kova on the server's display; the child's id.
pid_t start_kova(const Xvfb& server, const std::string& image) {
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
    return child;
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
    const pid_t child = start_kova(server, image);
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

// On a desktop of 2560 x 1920 kova shows its windows twice enlarged: a pixel is a block
// of 2 x 2. Hidden and shown again, the window shows what it showed.
TEST(RealWindow, DrawingsShowEnlargedAndSurviveBeingHidden) {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb server("2560x1920x24");
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 0
        10 OP_PSET 1 [10 7 4] | OP_LINE [20 20 60 40 2 2 0] | OP_CIRCLE 0 [100 40 20 1 0 0 1]
        spin:
        20 OP_GOTO spin
    )"));
    const pid_t child = start_kova(server, image);
    ASSERT_GT(child, 0);
    const std::string xdotool = "DISPLAY=" + server.display() + " xdotool ";
    const std::string window = first_line(run(xdotool + "search --sync --onlyvisible --pid " +
                                              std::to_string(child) + " 2>/dev/null"));
    std::istringstream place(run(xdotool + "getwindowgeometry --shell " + window));
    int left = 0;
    int top = 0;
    for (std::string line; std::getline(place, line);) {
        if (line.rfind("X=", 0) == 0) left = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) top = std::atoi(line.c_str() + 2);
    }
    // Ends kova however the test ends.
    struct Reaper {
        pid_t child;
        ~Reaper() {
            if (::kill(child, SIGKILL) == 0) ::waitpid(child, nullptr, 0);
        }
    } reaper{child};
    // The client area lies below the menu bar: the pixel is found down its column.
    constexpr platform::COLORREF kRed = platform::RGB(168, 0, 0);
    const auto find_pixel = [&] {
        for (int y = top; y < top + 200; ++y) {
            if (server.pixel(left + 20, y) == kRed) return y;
        }
        return -1;
    };
    int row = find_pixel();
    for (int look = 0; look < 100 && row < 0; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        row = find_pixel();
    }
    ASSERT_GE(row, 0);
    top = row - 14;  // the client area's top on the screen
    EXPECT_EQ(server.pixel(left + 21, top + 15), kRed);
    EXPECT_NE(server.pixel(left + 22, top + 14), kRed);
    EXPECT_NE(server.pixel(left + 20, top + 16), kRed);
    EXPECT_NE(server.pixel(left + 19, top + 14), kRed);
    const auto shown = [&] { return server.pixel(left + 20, top + 14) == kRed; };
    const auto screenshot = [&] {
        std::vector<std::optional<platform::COLORREF>> pixels;
        for (int y = 0; y < 130; y += 2) {
            for (int x = 0; x < 260; x += 2)
                pixels.push_back(server.pixel(left + x, top + y));
        }
        return pixels;
    };
    const auto before = screenshot();
    run(xdotool + "windowunmap --sync " + window + " 2>/dev/null");
    run(xdotool + "windowmap --sync " + window + " 2>/dev/null");
    for (int look = 0; look < 100 && !shown(); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(screenshot() == before);
}

}  // namespace
}  // namespace kova::testing
