// A program's menu in a real window on a private X server: xdotool opens the drop-down by
// its title and clicks the second item, whose subroutine ends kova with an error.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "core/core_runtime.h"
#include "tests/support/kova_process.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Geometry geometry_of(const KovaProcess& kova, const std::string& window) {
    Geometry geometry;
    std::istringstream lines(kova.xdotool("getwindowgeometry --shell " + window));
    for (std::string line; std::getline(lines, line);) {
        const auto value = [&] { return std::atoi(line.c_str() + line.find('=') + 1); };
        if (line.rfind("X=", 0) == 0) geometry.x = value();
        if (line.rfind("Y=", 0) == 0) geometry.y = value();
        if (line.rfind("WIDTH=", 0) == 0) geometry.width = value();
        if (line.rfind("HEIGHT=", 0) == 0) geometry.height = value();
    }
    return geometry;
}

void click(const KovaProcess& kova, int x, int y) {
    kova.xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

TEST(RealMenu, ClickingTheSecondItemRunsItsSubroutine) {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    // The first item ends the program normally, the second with an untrapped error.
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 0
        10 OP_GOTO main
        normal:
        20 OP_END
        failing:
        30 OP_ERROR [5]
        main:
        40 OP_MENU [1] ["&File" "&Quit" "&Fail"] | OP_ON_MENU [1] {normal} {failing}
        again:
        50 OP_WAIT_EVENT | OP_GOTO again
    )"));
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string main_window = kova.main_window();
    ASSERT_FALSE(main_window.empty());
    // The window shows the menu bar at its top, "File" first.
    const Geometry bar = geometry_of(kova, main_window);
    std::string drop_down;
    for (int attempt = 0; attempt < 20 && drop_down.empty(); ++attempt) {
        click(kova, bar.x + 12, bar.y + 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::istringstream windows(
            kova.xdotool("search --onlyvisible --pid " + std::to_string(kova.pid())));
        for (std::string window; std::getline(windows, window);) {
            if (window != main_window) drop_down = window;
        }
    }
    ASSERT_FALSE(drop_down.empty()) << "the drop-down did not open";
    // Two items of equal height between thin edges: the second is in the lower half.
    const Geometry items = geometry_of(kova, drop_down);
    click(kova, items.x + items.width / 2, items.y + items.height * 3 / 4);
    // The error's message box waits for Enter.
    std::optional<int> status;
    for (int attempt = 0; attempt < 20 && !status; ++attempt) {
        status = kova.wait_for_exit(std::chrono::milliseconds(500));
        if (!status) kova.xdotool("key Return");
    }
    EXPECT_EQ(status, static_cast<int>(ExitStatus::RuntimeError));
}

}  // namespace
}  // namespace kova::testing
