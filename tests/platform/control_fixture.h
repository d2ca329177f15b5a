// A headless window manager with a shown parent window that records what its controls
// tell it, and ways to click, type and look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "platform/user/control_support.h"

namespace platform {

struct Notification {
    int id;
    int code;
    friend bool operator==(const Notification&, const Notification&) = default;
    friend void PrintTo(const Notification& n, std::ostream* os) {
        *os << "{id " << n.id << ", code 0x" << std::hex << n.code << std::dec << "}";
    }
};

class ControlTest : public ::testing::Test {
  protected:
    ControlTest();

    WindowManager& user() { return platform_->user(); }
    HeadlessBackend& input() { return *platform_->headless_input(); }

    HWND make(std::string_view class_name, std::string_view text, std::uint32_t style, RECT rect,
              int id = 100);
    // Dispatches every message that waits, input and paints included.
    void pump();
    // Clicks at a client point of a window, and lets the messages run.
    void click(HWND hwnd, POINT client);
    void double_click(HWND hwnd, POINT client);
    void press(WPARAM key, std::uint8_t ch = 0);
    void type(std::string_view text);
    // A pixel of a window's client area, after painting.
    COLORREF pixel(HWND hwnd, int x, int y);
    std::vector<Notification> take_notifications();

    std::ostringstream log_;
    std::unique_ptr<Platform> platform_;
    HWND parent_;
    std::vector<Notification> notifications_;
    std::vector<int> ctlcolor_kinds_;
    HBRUSH parent_brush_;  // answered to WM_CTLCOLOR when set
};

}  // namespace platform
