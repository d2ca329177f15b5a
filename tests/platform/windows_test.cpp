// Windows on the headless screen: geometry, show states, painting order and input.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/headless_platform_test.h"

namespace platform {
namespace {

// Builds a framed top-level window with a visible child and records every message of the class
// procedure into seen_, in the order received across both windows. The constructor drains and
// clears the setup traffic, so each test sees only what it causes.
class WindowsTest : public HeadlessPlatformTest {
  protected:
    WindowsTest() {
        WNDCLASS wc;
        // The double-click test expects WM_LBUTTONDBLCLK from windows of this class.
        wc.style = CS_DBLCLKS;
        // Pixel checks expect erased or untouched client areas to read white (255, 255, 255).
        wc.hbrBackground = gdi().GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "TEST";
        // Messages are recorded on entry, before DefWindowProc runs, so a message sent while
        // another is being handled is recorded after it.
        wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            seen_.push_back({hwnd, msg, wParam, lParam});
            // A test that sets paint_ calls BeginPaint and EndPaint itself; the default procedure
            // still receives WM_PAINT afterwards.
            if (msg == WM_PAINT && paint_) paint_(hwnd);
            return user().DefWindowProc(hwnd, msg, wParam, lParam);
        };
        user().RegisterClass(wc);
        // Window rect 100,50 to 500,350; the geometry, move and restore tests check against these
        // numbers.
        main_ = user().CreateWindow("TEST", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 400,
                                    300, HWND{});
        // The child is placed at 10,20 in main's client coordinates, 50 by 40, with id 1300, which
        // the GWL_ID check reads back.
        child_ =
            user().CreateWindow("TEST", "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, main_, 1300);
        // Creation and first paint messages are dispatched and then discarded, so messages_to
        // starts empty in every test.
        drain();
        seen_.clear();
    }

    std::vector<UINT> messages_to(HWND hwnd) const {
        std::vector<UINT> found;
        for (const MSG& msg : seen_) {
            if (msg.hwnd == hwnd) found.push_back(msg.message);
        }
        return found;
    }
    // Injected clicks take screen points, so tests convert from client points here.
    POINT on_screen(HWND hwnd, POINT client) {
        user().ClientToScreen(hwnd, client);
        return client;
    }

    HWND main_;
    HWND child_;
    // Tests index seen_ directly, so its order matters as well as its contents.
    std::vector<MSG> seen_;
    std::function<void(HWND)> paint_;
};

TEST_F(WindowsTest, ClientAreaSitsInsideFrameCaptionAndMenuBar) {
    RECT window;
    ASSERT_TRUE(user().GetWindowRect(main_, window));
    EXPECT_EQ(window, (RECT{100, 50, 500, 350}));
    const int frame = user().GetSystemMetrics(SM_CXFRAME);
    // With a frame width f and caption height c, the client origin sits f to the right and f + c -
    // 1 below the window's corner, and the client is 400 - 2f wide and 300 - (f + c - 1) - f high.
    const int top = frame + user().GetSystemMetrics(SM_CYCAPTION) - 1;
    RECT client;
    user().GetClientRect(main_, client);
    EXPECT_EQ(client, (RECT{0, 0, 400 - 2 * frame, 300 - top - frame}));
    POINT origin{0, 0};
    user().ClientToScreen(main_, origin);
    EXPECT_EQ(origin, (POINT{100 + frame, 50 + top}));

    ASSERT_TRUE(user().GetWindowRect(child_, window));
    // The child's screen rect is its 10,20 offset from main's client origin, plus its 50 by 40
    // size.
    EXPECT_EQ(window, (RECT{origin.x + 10, origin.y + 20, origin.x + 60, origin.y + 60}));
    POINT inside{origin.x + 15, origin.y + 25};
    // 15,25 past main's client origin is 5,5 past the child's, which starts at 10,20.
    user().ScreenToClient(child_, inside);
    EXPECT_EQ(inside, (POINT{5, 5}));
    // The maximise test expects this 1024 by 768 screen as the maximised rect.
    EXPECT_EQ(user().GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(user().GetSystemMetrics(SM_CYSCREEN), 768);
}

TEST_F(WindowsTest, MoveWindowReportsMoveAndSize) {
    user().MoveWindow(main_, 0, 0, 200, 100, 1);
    const std::vector<UINT> got = messages_to(main_);
    EXPECT_NE(std::find(got.begin(), got.end(), WM_SIZE), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), WM_MOVE), got.end());
    RECT client;
    user().GetClientRect(main_, client);
    // The surface follows the client width after the move, not the window width.
    EXPECT_EQ(platform_->user().surface_of(main_)->width(), client.right);
}

TEST_F(WindowsTest, StyleWithoutFrameGivesTheWholeWindowToTheClient) {
    const std::int32_t style = user().GetWindowLong(main_, GWL_STYLE);
    EXPECT_EQ(style & WS_VISIBLE, static_cast<std::int32_t>(WS_VISIBLE));
    // Without a frame or caption the client takes the whole 400 by 300 window, and the change
    // sends WM_SIZE.
    user().SetWindowLong(main_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    RECT client;
    user().GetClientRect(main_, client);
    EXPECT_EQ(client, (RECT{0, 0, 400, 300}));
    const std::vector<UINT> got = messages_to(main_);
    EXPECT_NE(std::find(got.begin(), got.end(), WM_SIZE), got.end());
    EXPECT_EQ(user().GetWindowLong(child_, GWL_ID), 1300);
    EXPECT_TRUE(user().IsWindowVisible(child_));
    // The child's own style is unchanged, yet it reports invisible once its parent is hidden.
    user().ShowWindow(main_, SW_HIDE);
    EXPECT_FALSE(user().IsWindowVisible(child_));
}

TEST_F(WindowsTest, ShowStatesMinimiseMaximiseAndRestore) {
    user().ShowWindow(main_, SW_SHOWMINIMIZED);
    EXPECT_TRUE(user().IsIconic(main_));
    ASSERT_FALSE(seen_.empty());
    // WM_SIZE with SIZE_MINIMIZED is the last message minimising produces.
    EXPECT_EQ(seen_.back().message, WM_SIZE);
    EXPECT_EQ(seen_.back().wParam, SIZE_MINIMIZED);

    user().ShowWindow(main_, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(user().IsZoomed(main_));
    RECT window;
    user().GetWindowRect(main_, window);
    EXPECT_EQ(window, (RECT{0, 0, 1024, 768}));

    user().ShowWindow(main_, SW_RESTORE);
    user().GetWindowRect(main_, window);
    // Restoring returns to the creation rect, so the normal placement survives minimising and
    // maximising.
    EXPECT_EQ(window, (RECT{100, 50, 500, 350}));
    EXPECT_FALSE(user().IsZoomed(main_));
}

TEST_F(WindowsTest, PostedComeBeforeInputBeforePaintBeforeTimers) {
    // Work is queued from lowest to highest priority, so the order seen shows priority rather than
    // arrival.
    user().SetTimer(main_, 1, 0);
    user().InvalidateRect(main_, nullptr, 1);
    input().press_key(VK_SPACE, ' ');
    user().PostMessage(main_, WM_COMMAND, 98, 0);
    MSG msg;
    // The loop stops at the first WM_TIMER without dispatching it, so the timer itself never
    // appears in seen_.
    while (user().GetMessage(msg) && msg.message != WM_TIMER)
        user().DispatchMessage(msg);
    EXPECT_EQ(messages_to(main_), (std::vector<UINT>{WM_COMMAND, WM_KEYDOWN, WM_CHAR, WM_KEYUP,
                                                     WM_PAINT, WM_ERASEBKGND}));
    // The child gets painted too, although only main was invalidated.
    EXPECT_EQ(messages_to(child_), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(WindowsTest, BeginPaintErasesValidatesAndClipsToTheUpdateArea) {
    const RECT strip{0, 0, 40, 10};
    // A DC from GetDC is not clipped to any update area, so the whole 100 by 100 block starts
    // black.
    gdi().FillRect(user().GetDC(main_), RECT{0, 0, 100, 100}, gdi().GetStockObject(BLACK_BRUSH));
    // Erase flag 0: the strip is not erased, and only the gray fill shows inside it.
    user().InvalidateRect(main_, &strip, 0);
    paint_ = [&](HWND hwnd) {
        if (hwnd != main_) return;
        PAINTSTRUCT paint;
        const HDC hdc = user().BeginPaint(hwnd, paint);
        EXPECT_EQ(paint.rcPaint, strip);
        gdi().FillRect(hdc, RECT{0, 0, 100, 100}, gdi().GetStockObject(GRAY_BRUSH));
        user().EndPaint(hwnd, paint);
    };
    drain();
    const HDC hdc = user().GetDC(main_);
    EXPECT_EQ(gdi().GetPixel(hdc, 39, 9), RGB(128, 128, 128));
    // Pixels at x 40 and y 10 lie just outside the 40 by 10 strip, so the gray fill is clipped
    // there.
    EXPECT_EQ(gdi().GetPixel(hdc, 40, 9), RGB(0, 0, 0));  // outside the update area
    EXPECT_EQ(gdi().GetPixel(hdc, 5, 10), RGB(0, 0, 0));
    user().ReleaseDC(main_, hdc);
    seen_.clear();
    drain();
    // EndPaint validated the strip, so a second drain brings no WM_PAINT.
    EXPECT_TRUE(messages_to(main_).empty());  // painted once, then valid
}

TEST_F(WindowsTest, UpdateAreaKeepsItsPiecesThroughInvalidationEraseAndPaint) {
    const HDC dark = user().GetDC(main_);
    gdi().FillRect(dark, RECT{0, 0, 200, 200}, gdi().GetStockObject(BLACK_BRUSH));
    user().ReleaseDC(main_, dark);
    const RECT first{0, 0, 10, 10};
    const RECT second{100, 100, 120, 110};
    // Only the first piece asks for erasing; the pixel checks below show the whole update area
    // erased white, including 105,105 in the second piece.
    user().InvalidateRect(main_, &first, 1);
    user().InvalidateRect(main_, &second, 0);
    RECT box;
    ASSERT_TRUE(user().GetUpdateRect(main_, &box, 0));
    EXPECT_EQ(box, (RECT{0, 0, 120, 110}));
    const HRGN update = gdi().CreateRectRgn(0, 0, 0, 0);
    // Two disjoint rectangles make a complex region; 50,50 lies between them.
    EXPECT_EQ(user().GetUpdateRgn(main_, update, 0), COMPLEXREGION);
    EXPECT_TRUE(gdi().PtInRegion(update, 105, 105));
    EXPECT_FALSE(gdi().PtInRegion(update, 50, 50));

    // Half of the second piece is made valid again.
    const RECT valid{110, 100, 200, 200};
    // The second piece spans x 100 to 120, so validating from x 110 leaves 100 to 110 and the
    // bounding box shrinks to 110.
    user().ValidateRect(main_, &valid);
    ASSERT_TRUE(user().GetUpdateRect(main_, &box, 0));
    EXPECT_EQ(box, (RECT{0, 0, 110, 110}));

    paint_ = [&](HWND hwnd) {
        if (hwnd != main_) return;
        PAINTSTRUCT paint;
        const HDC hdc = user().BeginPaint(hwnd, paint);
        EXPECT_EQ(paint.rcPaint, (RECT{0, 0, 110, 110}));
        gdi().SetPixel(hdc, 5, 5, RGB(255, 0, 0));
        // 50,50 lies outside the update area, so BeginPaint's clipping keeps this pixel black.
        gdi().SetPixel(hdc, 50, 50, RGB(255, 0, 0));
        user().EndPaint(hwnd, paint);
    };
    drain();
    const HDC hdc = user().GetDC(main_);
    EXPECT_EQ(gdi().GetPixel(hdc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(gdi().GetPixel(hdc, 6, 6), RGB(255, 255, 255));  // erased
    EXPECT_EQ(gdi().GetPixel(hdc, 105, 105), RGB(255, 255, 255));
    EXPECT_EQ(gdi().GetPixel(hdc, 50, 50), RGB(0, 0, 0));    // between the pieces
    EXPECT_EQ(gdi().GetPixel(hdc, 115, 105), RGB(0, 0, 0));  // validated
    user().ReleaseDC(main_, hdc);
}

TEST_F(WindowsTest, ARegionInvalidatesOnlyItsPiecesAndScrollingMovesThem) {
    const HRGN ring = gdi().CreateRectRgn(0, 0, 0, 0);
    const HRGN outer = gdi().CreateRectRgn(20, 20, 60, 60);
    const HRGN inner = gdi().CreateRectRgn(30, 30, 50, 50);
    // The ring is the 20..60 square minus the 30..50 hole.
    gdi().CombineRgn(ring, outer, inner, RGN_DIFF);
    user().InvalidateRgn(main_, ring, 0);
    // Scrolling down by 100 moves the ring to y 120..160 and its hole to y 130..150, and
    // invalidates the uncovered band y 0..100.
    user().ScrollWindow(main_, 0, 100, nullptr, nullptr);
    const HRGN update = gdi().CreateRectRgn(0, 0, 0, 0);
    user().GetUpdateRgn(main_, update, 0);
    EXPECT_TRUE(gdi().PtInRegion(update, 25, 125));
    EXPECT_FALSE(gdi().PtInRegion(update, 40, 140));  // the hole moved along
    // Anything still invalid at the ring's old place must come from the uncovered band, which also
    // holds 25,99.
    EXPECT_FALSE(gdi().PtInRegion(update, 25, 25) && !gdi().PtInRegion(update, 25, 99));
    EXPECT_TRUE(gdi().PtInRegion(update, 5, 50));  // the strip scrolled in
    EXPECT_FALSE(gdi().PtInRegion(update, 5, 150));
}

TEST_F(WindowsTest, ChildDrawingIsClippedToTheChild) {
    const HDC hdc = user().GetDC(child_);
    // The fill is clipped to the child's rect, which is 10,20 to 60,60 in main's client pixels.
    gdi().FillRect(hdc, RECT{-100, -100, 500, 500}, gdi().GetStockObject(BLACK_BRUSH));
    user().ReleaseDC(child_, hdc);
    const HDC parent = user().GetDC(main_);
    // The parent's DC reads the child's pixels, so both draw onto one surface.
    EXPECT_EQ(gdi().GetPixel(parent, 10, 20), RGB(0, 0, 0));
    EXPECT_EQ(gdi().GetPixel(parent, 59, 59), RGB(0, 0, 0));
    EXPECT_EQ(gdi().GetPixel(parent, 60, 59), RGB(255, 255, 255));
    EXPECT_EQ(gdi().GetPixel(parent, 9, 20), RGB(255, 255, 255));
    user().ReleaseDC(main_, parent);
}

TEST_F(WindowsTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
    const HDC hdc = user().GetDC(main_);
    gdi().SetPixel(hdc, 5, 30, RGB(255, 0, 0));
    user().ScrollWindow(main_, 0, -16, nullptr, nullptr);
    // Scrolling up 16 moves the pixel from y 30 to y 14.
    EXPECT_EQ(gdi().GetPixel(hdc, 5, 14), RGB(255, 0, 0));
    user().ReleaseDC(main_, hdc);
    RECT update;
    ASSERT_TRUE(user().GetUpdateRect(main_, &update, 0));
    RECT client;
    user().GetClientRect(main_, client);
    // Only the bottom 16 rows uncovered by the scroll become invalid.
    EXPECT_EQ(update, (RECT{0, client.bottom - 16, client.right, client.bottom}));
}

TEST_F(WindowsTest, ClicksGoToTheWindowUnderTheMouseInItsClientPixels) {
    input().click(on_screen(child_, POINT{3, 4}));
    input().click(on_screen(main_, POINT{200, 100}));
    drain();
    EXPECT_EQ(messages_to(child_), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    ASSERT_GE(seen_.size(), 2u);
    // seen_[0] is the child's WM_MOUSEMOVE, so [1] is its WM_LBUTTONDOWN; lParam holds y in the
    // high word and x in the low word, giving (4 << 16) | 3 for client point 3,4.
    EXPECT_EQ(seen_[1].lParam, (4 << 16) | 3);
    EXPECT_EQ(messages_to(main_).back(), WM_LBUTTONUP);
}

TEST_F(WindowsTest, ASecondClickSoonAndNearIsADoubleClick) {
    const POINT at = on_screen(main_, POINT{200, 100});
    input().click(at);
    // A second click one pixel off with no time passing counts as a double click.
    input().click(POINT{at.x + 1, at.y + 1});
    drain();
    // After the clock moves on by 600, the next click is single again.
    platform_->clock().advance_to(platform_->clock().now() + 600);
    input().click(at);  // too late: a new single click
    drain();
    std::vector<UINT> buttons;
    for (UINT msg : messages_to(main_)) {
        if (msg != WM_MOUSEMOVE) buttons.push_back(msg);
    }
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                          WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowsTest, CaptureTakesTheMouseWhereverItIs) {
    user().SetCapture(child_);
    input().click(on_screen(main_, POINT{200, 100}));
    drain();
    EXPECT_TRUE(messages_to(main_).empty());
    // The child gets the click's three messages although the mouse was over main.
    EXPECT_EQ(messages_to(child_).size(), 3u);
    user().ReleaseCapture();
    POINT cursor;
    user().GetCursorPos(cursor);
    // The cursor stays where the click put it after capture is released.
    EXPECT_EQ(cursor, on_screen(main_, POINT{200, 100}));
}

TEST_F(WindowsTest, KeysGoToTheFocusAndScriptedKeysComeOneAtATime) {
    user().SetFocus(child_);
    seen_.clear();
    user().set_key_script("a\r");
    // Each call types one character of the script: 'a' arrives as key 'A' in WM_KEYDOWN and 'a' in
    // WM_CHAR, and "\r" as VK_RETURN and 13.
    EXPECT_TRUE(user().type_scripted_key());
    drain();
    EXPECT_EQ(messages_to(child_), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].wParam, 'A');
    EXPECT_EQ(seen_[1].wParam, 'a');
    seen_.clear();
    EXPECT_TRUE(user().type_scripted_key());
    drain();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].wParam, VK_RETURN);
    EXPECT_EQ(seen_[1].wParam, 13);
    // False once the script is used up.
    EXPECT_FALSE(user().type_scripted_key());
}

TEST_F(WindowsTest, DisabledWindowsGetNoClicksAndTheCloseBoxIsIgnored) {
    user().EnableWindow(main_, 0);
    seen_.clear();
    input().click(on_screen(main_, POINT{200, 100}));
    input().inject(InputEvent{InputEvent::Kind::Close, main_, {}, 0, 1});
    drain();
    // A disabled window gets not even a WM_MOUSEMOVE, and the Close event produces no message.
    EXPECT_EQ(messages_to(main_), std::vector<UINT>{});
}

TEST_F(WindowsTest, ScreenshotHoldsTheClientArea) {
    const HDC hdc = user().GetDC(main_);
    gdi().SetPixel(hdc, 0, 0, RGB(255, 0, 0));
    user().ReleaseDC(main_, hdc);
    const std::string path = ::testing::TempDir() + "kova_screenshot_test.png";
    ASSERT_TRUE(platform_->write_screenshot(main_, path));
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    RECT client;
    user().GetClientRect(main_, client);
    // The PNG holds only the client area, not the frame or caption.
    EXPECT_EQ(cairo_image_surface_get_width(shot), client.right);
    EXPECT_EQ(cairo_image_surface_get_height(shot), client.bottom);
    const auto* first = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shot));
    // Cairo image data keeps one 32-bit word per pixel with red in bits 16..23; the mask drops the
    // top byte.
    EXPECT_EQ(first[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(first[1] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(shot);
    // The file is removed so repeated runs start clean.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace platform
