// kova in a real window on a private X server: a program waits in INPUT, xdotool types
// a line and Enter, and the program ends with the line stored.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/kova_process.h"
#include "tests/support/session.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

constexpr platform::COLORREF kRed = platform::RGB(168, 0, 0);

// The screen position of a window's top-left corner.
platform::POINT place_of(const KovaProcess& kova, const std::string& window) {
    std::istringstream place(kova.xdotool("getwindowgeometry --shell " + window));
    platform::POINT corner;
    for (std::string line; std::getline(place, line);) {
        if (line.rfind("X=", 0) == 0) corner.x = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) corner.y = std::atoi(line.c_str() + 2);
    }
    return corner;
}

// The screen row of the client area's top, found from a red pixel a program drew at
// client (10, 7) in its first window, twice enlarged: the menu bar lies above it.
int client_top(const Xvfb& server, platform::POINT corner) {
    const auto find_pixel = [&] {
        for (int y = corner.y; y < corner.y + 200; ++y) {
            if (server.pixel(corner.x + 20, y) == kRed) return y;
        }
        return -1;
    };
    int row = find_pixel();
    for (int look = 0; look < 100 && row < 0; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        row = find_pixel();
    }
    return row < 0 ? -1 : row - 14;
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
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string window = kova.main_window();
    std::optional<int> status;
    for (int attempt = 0; attempt < 10 && !status; ++attempt) {
        kova.xdotool("windowfocus --sync " + window + " type kova");
        kova.xdotool("key --window " + window + " Return");
        status = kova.wait_for_exit(std::chrono::seconds(2));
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
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string window = kova.main_window();
    const platform::POINT corner = place_of(kova, window);
    const int left = corner.x;
    const int top = client_top(server, corner);
    ASSERT_GE(top, 0);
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
    kova.xdotool("windowunmap --sync " + window);
    kova.xdotool("windowmap --sync " + window);
    for (int look = 0; look < 100 && !shown(); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(screenshot() == before);
}

// A modal dialog in a real window: xdotool types into its edit field and clicks its
// button; the program ends only when the bound variable holds the typed text then.
TEST(RealWindow, DialogEditHoldsTheTypedTextWhenTheButtonIsClicked) {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 8
        .var TEXT string 0
        .var DONE int 4
        10 OP_DIALOG_OPEN [40 40 320 240 "Form"]
        20 OP_CONTROL 'B' [2 10 60 "Done                "] [DONE]
           OP_CONTROL 'E' 0 [1 10 10 20 1] [TEXT]
        wait:
        30 OP_DIALOG_WAIT | OP_JUMP_IF_FALSE [FN_DIALOG_EVENT 2 =] wait
        40 OP_JUMP_IF_FALSE [TEXT "kova" =] wait
        50 OP_END
    )"));
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string dialog =
        first_line(kova.xdotool("search --sync --onlyvisible --name '^Form$'"));
    ASSERT_FALSE(dialog.empty());
    // Keys typed before the edit field exists are lost: each attempt clicks into the field,
    // clears it and types again, then clicks down the left column where the button lies.
    std::optional<int> status;
    for (int attempt = 0; attempt < 4 && !status; ++attempt) {
        kova.xdotool("windowfocus --sync " + dialog);
        kova.xdotool("mousemove --window " + dialog + " 30 18 click 1");
        kova.xdotool("key --delay 20 End BackSpace BackSpace BackSpace BackSpace BackSpace");
        kova.xdotool("type --delay 50 kova");
        for (int y = 40; y < 200 && !status; y += 8) {
            kova.xdotool("mousemove --window " + dialog + " 60 " + std::to_string(y) + " click 1");
            status = kova.wait_for_exit(std::chrono::milliseconds(300));
        }
    }
    if (!status) status = kova.wait_for_exit(std::chrono::seconds(3));
    EXPECT_EQ(status, 0);
}

// Twice enlarged, a click at screen pixel (2x, 2y) of the client area arrives at (x, y).
TEST(RealWindow, ClicksArriveInTheProgramsPixels) {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    Xvfb server("2560x1920x24");
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    // Ends normally for a click at (30, 20), with an error anywhere else.
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 16
        .var X double 0
        .var Y double 8
        10 OP_PSET 1 [10 7 4]
        wait:
        20 OP_JUMP_IF_FALSE [FN_MOUSE_CLICK] wait
        30 OP_LET X [FN_MOUSE_X] | OP_LET Y [FN_MOUSE_Y]
        40 OP_JUMP_IF_FALSE [X 30 = Y 20 = &] wrong
        50 OP_END
        wrong:
        60 OP_ERROR [5]
    )"));
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string window = kova.main_window();
    const platform::POINT corner = place_of(kova, window);
    const int top = client_top(server, corner);
    ASSERT_GE(top, 0);
    kova.xdotool("mousemove --sync " + std::to_string(corner.x + 60) + " " +
                 std::to_string(top + 40) + " click 1");
    // A wrong place shows the error's box, which waits for Enter.
    std::optional<int> status = kova.wait_for_exit(std::chrono::seconds(5));
    for (int attempt = 0; attempt < 10 && !status; ++attempt) {
        kova.xdotool("key Return");
        status = kova.wait_for_exit(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kova::testing
