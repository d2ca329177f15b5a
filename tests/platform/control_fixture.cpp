/*
 * Builds a headless platform on virtual time with a shown top-level "PARENT" window whose
 * procedure records each WM_COMMAND as a Notification and each WM_CTLCOLOR kind, then gives tests
 * helpers that create controls, inject input and read pixels. Each helper that causes messages
 * ends with pump(), so when it returns those messages, paints included, have been dispatched and
 * recorded. make() throws away the notifications a control's creation produced, so a test sees
 * only those its own actions caused. take_notifications() hands the collected list over and leaves
 * it empty.
 */
#include "control_fixture.h"

namespace platform {
namespace {

PlatformOptions virtual_time() {
    PlatformOptions options;
    options.virtual_time = true;
    return options;
}

}  // namespace

// log_ is passed to the platform here; it is declared before platform_, so it is constructed first
// and outlives the platform.
ControlTest::ControlTest() : platform_(Platform::headless(virtual_time(), log_)) {
    WNDCLASS wc;
    wc.lpszClassName = "PARENT";
    wc.hbrBackground = user().system_brush(COLOR_WINDOW);
    wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The notification keeps wParam as the control id and the high word of lParam as the
        // notification code.
        if (msg == WM_COMMAND) {
            notifications_.push_back(
                Notification{wParam, HIWORD(static_cast<std::uint32_t>(lParam))});
            return 0;
        }
        if (msg == WM_CTLCOLOR) {
            ctlcolor_kinds_.push_back(HIWORD(static_cast<std::uint32_t>(lParam)));
            // When a test has set parent_brush_, it answers the control's colour request;
            // otherwise the message falls through to DefWindowProc below.
            if (parent_brush_) return parent_brush_.value;
        }
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user().RegisterClass(wc);
    parent_ = user().CreateWindow("PARENT", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                                  300, HWND{});
    // Runs the parent's creation and first paint now, so no test starts with its messages still
    // queued.
    pump();
}

HWND ControlTest::make(std::string_view class_name, std::string_view text, std::uint32_t style,
                       RECT r, int id) {
    // Every control is a shown child of the parent; the RECT becomes position and size, so {10,
    // 20, 110, 50} gives x 10, y 20, width 100, height 30.
    const HWND hwnd = user().CreateWindow(class_name, text, style | WS_CHILD | WS_VISIBLE, r.left,
                                          r.top, r.right - r.left, r.bottom - r.top, parent_, id);
    pump();
    notifications_.clear();
    return hwnd;
}

void ControlTest::pump() {
    MSG msg;
    // Loops until the queue is empty, so messages posted while dispatching are drained too.
    while (user().PeekMessage(msg))
        user().DispatchMessage(msg);
}

void ControlTest::click(HWND hwnd, POINT client) {
    // The point is turned into screen coordinates in place, since the injected click goes by the
    // screen.
    user().ClientToScreen(hwnd, client);
    input().click(client);
    pump();
}

void ControlTest::double_click(HWND hwnd, POINT client) {
    user().ClientToScreen(hwnd, client);
    // Two clicks at the same point with no pump between; the messages of both run in the one pump
    // after.
    input().click(client);
    input().click(client);
    pump();
}

void ControlTest::press(WPARAM key, std::uint8_t ch) {
    input().press_key(key, ch);
    pump();
}

void ControlTest::type(std::string_view text) {
    for (char ch : text)
        user().type_character(static_cast<std::uint8_t>(ch));
    pump();
}

COLORREF ControlTest::pixel(HWND hwnd, int x, int y) {
    pump();
    const RECT client = user().client_on_surface(hwnd);
    // The client area's place on the window's surface is added, so x and y are relative to the
    // client area.
    return user().surface_of(hwnd)->pixel(client.left + x, client.top + y);
}

std::vector<Notification> ControlTest::take_notifications() {
    return std::exchange(notifications_, {});
}

}  // namespace platform
