// The desktop backend end to end, on a private X server (Xvfb) driven by xdotool: real
// windows show what was drawn, and typed keys and clicks arrive as messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/xvfb.h"

// The desktop libraries keep a little memory for the life of the process (the session-bus
// library's globals); the leak checker of sanitized builds is told so.
extern "C" const char* __lsan_default_suppressions() {
    // One "leak:" pattern per line, newline ended; any leak whose stack passes through that
    // library is not reported.
    return "leak:libdbus-1.so\n";
}

namespace platform {
namespace {

namespace fs = std::filesystem;
using kova::testing::first_line;
using kova::testing::on_path;
using kova::testing::run;
using kova::testing::ScopedEnv;
using kova::testing::Xvfb;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class DesktopBackendTest : public ::testing::Test {
  protected:
    // The screen is given to Xvfb as width x height x depth; derived fixtures pass their own.
    void SetUp() override { start("800x600x24"); }
    void start(const std::string& screen) {
        // GTEST_SKIP inside a helper only returns from it; SetUp ends straight after, so the skip
        // still holds for the test.
        if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        server_ = std::make_unique<Xvfb>(screen);
        if (server_->display().empty()) GTEST_SKIP() << "Xvfb did not start";
        // DISPLAY points at the private server and WAYLAND_DISPLAY is given nullptr before the
        // platform is built, since Platform::desktop reads them then.
        display_ = std::make_unique<ScopedEnv>("DISPLAY", server_->display().c_str());
        wayland_ = std::make_unique<ScopedEnv>("WAYLAND_DISPLAY", nullptr);
        platform_ = Platform::desktop(PlatformOptions{});
        ASSERT_NE(platform_, nullptr);
    }
    void TearDown() override {
        // Torn down in reverse: the platform first while its display is still set and the server
        // still runs, the server last.
        platform_.reset();
        wayland_.reset();
        display_.reset();
        server_.reset();
    }

    WindowManager& user() { return platform_->user(); }

    // Dispatches messages until `done` holds; gives up after a generous time.
    template <typename Done>
    bool pump_until(Done done) {
        // The deadline is checked only between messages; GetMessage waits, so each test sets a
        // timer to keep the loop waking. A false GetMessage also ends the wait with false.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        MSG msg;
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up || !user().GetMessage(msg)) return false;
            user().DispatchMessage(msg);
        }
        return true;
    }
    std::string xdotool(const std::string& arguments) {
        // Standard error is thrown away, so the result is only xdotool's normal output.
        return run("DISPLAY=" + server_->display() + " xdotool " + arguments + " 2>/dev/null");
    }
    Geometry geometry(const std::string& window) {
        std::map<std::string, int> values;
        // "--shell" prints KEY=value lines; each is split at its first '=', and atoi gives 0 for a
        // value that is not a number.
        std::stringstream lines(xdotool("getwindowgeometry --shell " + window));
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) {
                values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
            }
        }
        // A key that never appeared reads as 0, since operator[] inserts it.
        return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }

    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ScopedEnv> display_;
    std::unique_ptr<ScopedEnv> wayland_;
    std::unique_ptr<Platform> platform_;
};

TEST_F(DesktopBackendTest, WindowsShowTheirDrawingAndTurnKeysAndClicksIntoMessages) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    std::map<HWND, int> paints;
    std::string typed;
    std::vector<POINT> clicks;
    std::vector<POINT> sizes;
    HWND main;
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.hbrBackground = platform_->gdi().GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "PROBE";
    // The procedure captures main by reference, so it can tell the two windows apart once main is
    // assigned.
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        Gdi& gdi = platform_->gdi();
        switch (msg) {
            case WM_PAINT: {
                PAINTSTRUCT paint;
                const HDC hdc = user().BeginPaint(hwnd, paint);
                // The main window paints red and every other window blue, both into the client
                // rectangle 10..110 by 10..60.
                const HBRUSH brush = gdi.CreateSolidBrush(hwnd == main ? kRed : kBlue);
                gdi.FillRect(hdc, RECT{10, 10, 110, 60}, brush);
                gdi.DeleteObject(brush);
                user().EndPaint(hwnd, paint);
                ++paints[hwnd];
                return 0;
            }
            case WM_CHAR:
                typed += static_cast<char>(wParam);
                return 0;
            case WM_LBUTTONDOWN:
                // The low word of lParam is x and the high word y, both in client coordinates.
                clicks.push_back(POINT{lParam & 0xFFFF, (lParam >> 16) & 0xFFFF});
                return 0;
            case WM_SIZE:
                sizes.push_back(POINT{lParam & 0xFFFF, (lParam >> 16) & 0xFFFF});
                return 0;
            default:
                return user().DefWindowProc(hwnd, msg, wParam, lParam);
        }
    };
    user().RegisterClass(wc);
    main = user().CreateWindow("PROBE", "Kova Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                               200, HWND{});
    const HWND second = user().CreateWindow(
        "PROBE", "Kova Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 40, 200, 150, HWND{});
    // 20 ms, so the loop wakes often enough to check the deadline and the condition.
    user().SetTimer(main, 1, 20);  // wakes the loop while the X server does its part
    // Waits until both windows have painted at least once before asking xdotool for them.
    ASSERT_TRUE(pump_until([&] { return paints[main] > 0 && paints[second] > 0; }));

    // "--sync" makes xdotool wait until a window with exactly this title exists; the first id
    // found is taken.
    const std::string main_id = first_line(xdotool("search --sync --name '^Kova Probe$'"));
    const std::string second_id = first_line(xdotool("search --sync --name '^Kova Second$'"));
    ASSERT_FALSE(main_id.empty());
    ASSERT_FALSE(second_id.empty());
    const Geometry first_place = geometry(main_id);
    const Geometry second_place = geometry(second_id);

    // What was drawn reaches the X server's screen.
    ASSERT_TRUE(pump_until([&] {
        // Offset 20, 20 lies inside the filled rectangle; the loop waits until both colours have
        // reached the screen.
        return server_->pixel(first_place.x + 20, first_place.y + 20) == kRed &&
               server_->pixel(second_place.x + 20, second_place.y + 20) == kBlue;
    }));
    // Offset 5, 5 lies outside the rectangle, where the white class brush shows.
    EXPECT_EQ(server_->pixel(first_place.x + 5, first_place.y + 5), RGB(255, 255, 255));

    xdotool("windowfocus --sync " + main_id + " type 'Hi'");
    xdotool("key --window " + main_id + " Return");
    // "Hi" and Return arrive as three WM_CHARs, Return as '\r'.
    ASSERT_TRUE(pump_until([&] { return typed.size() >= 3; })) << typed;
    EXPECT_EQ(typed, "Hi\r");

    // The point is relative to the window, and button 1 is the left button, so the click should
    // arrive at client 30, 45.
    xdotool("mousemove --window " + second_id + " 30 45 click 1");
    ASSERT_TRUE(pump_until([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks.front(), (POINT{30, 45}));

    // Cleared so WM_SIZEs from creation do not count; only the resize below is awaited.
    sizes.clear();
    xdotool("windowsize " + main_id + " 320 240");
    ASSERT_TRUE(pump_until([&] { return !sizes.empty(); }));
    EXPECT_EQ(sizes.back(), (POINT{320, 240}));
    RECT client;
    user().GetClientRect(main, client);
    // The client area follows the X window's new size exactly, with no frame taken off.
    EXPECT_EQ(client, (RECT{0, 0, 320, 240}));
}

// A desktop of 2560 x 1920 leaves 1280 x 960 at a scale of 2, the default there.
class ScaledDesktopTest : public DesktopBackendTest {
  protected:
    // Each logical pixel is drawn as a 2 x 2 block of screen pixels.
    void SetUp() override { start("2560x1920x24"); }
};

TEST_F(ScaledDesktopTest, PixelsShowAsBlocksAndClicksArriveAtTheirPixel) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    std::vector<POINT> clicks;
    bool painted = false;
    WNDCLASS wc;
    wc.hbrBackground = platform_->gdi().GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "SCALED";
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_PAINT) {
            PAINTSTRUCT paint;
            const HDC hdc = user().BeginPaint(hwnd, paint);
            platform_->gdi().SetPixel(hdc, 10, 7, kRed);
            user().EndPaint(hwnd, paint);
            painted = true;
            return 0;
        }
        if (msg == WM_LBUTTONDOWN)
            clicks.push_back(POINT{lParam & 0xFFFF, (lParam >> 16) & 0xFFFF});
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user().RegisterClass(wc);
    // The screen reported to the program is the logical one, half the server's 2560 x 1920.
    EXPECT_EQ(user().GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(user().GetSystemMetrics(SM_CYSCREEN), 960);
    // 100 x 80 logical pixels, which should become a 200 x 160 X window.
    const HWND window = user().CreateWindow("SCALED", "Kova Scaled", WS_POPUP | WS_VISIBLE, 30, 20,
                                            100, 80, HWND{});
    user().SetTimer(window, 1, 20);
    ASSERT_TRUE(pump_until([&] { return painted; }));
    const std::string id = first_line(xdotool("search --sync --name '^Kova Scaled$'"));
    ASSERT_FALSE(id.empty());
    const Geometry place = geometry(id);
    EXPECT_EQ(place.width, 200);
    EXPECT_EQ(place.height, 160);
    // Logical pixel 10, 7 becomes screen pixels 20..21 by 14..15; the loop waits for the first of
    // them.
    ASSERT_TRUE(pump_until([&] { return server_->pixel(place.x + 20, place.y + 14) == kRed; }));
    for (auto [dx, dy] : {std::pair{21, 14}, std::pair{20, 15}, std::pair{21, 15}})
        EXPECT_EQ(server_->pixel(place.x + dx, place.y + dy), kRed);
    // The four neighbours just outside the block stay white, so the block is exactly 2 x 2.
    for (auto [dx, dy] :
         {std::pair{19, 14}, std::pair{22, 14}, std::pair{20, 13}, std::pair{20, 16}})
        EXPECT_EQ(server_->pixel(place.x + dx, place.y + dy), RGB(255, 255, 255));

    // Screen point 60, 44 is halved into logical point 30, 22.
    xdotool("mousemove --window " + id + " 60 44 click 1");
    ASSERT_TRUE(pump_until([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks.front(), (POINT{30, 22}));
}

TEST_F(DesktopBackendTest, MessageBoxIsARealWindowThatEnterAnswers) {
    WNDCLASS wc;
    wc.lpszClassName = "TYPIST";
    bool typed = false;
    // Once the box is up, the user presses Enter in it.
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Only the first timer tick runs xdotool; it fires while MessageBox runs its own loop,
        // which still dispatches this window's timer.
        if (msg == WM_TIMER && !typed) {
            typed = true;
            // xdotool waits for the "Question" window, focuses it ("%1" is the first window found)
            // and presses Return there.
            xdotool("search --sync --name '^Question$' windowfocus --sync %1 key Return");
        }
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user().RegisterClass(wc);
    // A hidden window that exists only to receive the timer.
    const HWND typist = user().CreateWindow("TYPIST", "", 0, HWND{});
    user().SetTimer(typist, 1, 50);
    // MB_DEFBUTTON2 makes No the default button, so Enter answers IDNO.
    EXPECT_EQ(user().MessageBox(HWND{}, "Go on?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_TRUE(typed);
}

}  // namespace
}  // namespace platform
