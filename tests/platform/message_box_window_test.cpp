// The message box as a window of its own: keys and clicks choose, and the modal loop
// keeps serving the other windows meanwhile.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_platform_test.h"

namespace platform {
namespace {

class MessageBoxWindowTest : public HeadlessPlatformTest {
  protected:
    MessageBoxWindowTest() {
        // Called before any box opens, so each box is shown as a window with its own modal loop.
        // The tests then expect nothing in the log.
        input().draw_message_boxes();
        WNDCLASS wc;
        wc.lpszClassName = "OWNER";
        wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            // Only commands and timer ticks are kept, in arrival order, to show which reached the
            // owner while a box was waiting.
            if (msg == WM_COMMAND || msg == WM_TIMER) owner_messages_.push_back(msg);
            return user().DefWindowProc(hwnd, msg, wParam, lParam);
        };
        user().RegisterClass(wc);
        owner_ = user().CreateWindow("OWNER", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND{});
    }

    HWND owner_;
    std::vector<UINT> owner_messages_;
};

// The MB_ style flags, the keys pressed before the box opens, and the ID the box must return.
struct KeyCase {
    UINT type;
    std::vector<WPARAM> keys;
    int answer;
};

// Lets gtest print a failing case with its style, keys and expected answer.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "type " << c.type << " keys " << ::testing::PrintToString(c.keys) << " answer "
        << c.answer;
}

class MessageBoxKeys : public MessageBoxWindowTest,
                       public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, ChooseTheButton) {
    // The keys are queued before MessageBox is called, and the box's loop reads them once it is
    // up.
    for (WPARAM key : GetParam().keys)
        input().press_key(key);
    EXPECT_EQ(user().MessageBox(owner_, "Sure?", "Question", GetParam().type), GetParam().answer);
    // The owner must be enabled again once the box has returned.
    EXPECT_TRUE(user().IsWindowEnabled(owner_));
    EXPECT_TRUE(log_.str().empty());  // shown, not logged
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeys,
    ::testing::Values(KeyCase{MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
                      KeyCase{MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
                      KeyCase{MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
                      KeyCase{MB_OKCANCEL | MB_ICONHAND, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{MB_OK | MB_ICONASTERISK, {VK_ESCAPE}, IDOK},
                      KeyCase{MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, {'I'}, IDIGNORE},
                      KeyCase{MB_RETRYCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL}),
    kova::testing::CaseName());

TEST_F(MessageBoxWindowTest, TimersAndPostedMessagesFlowWhileItWaits) {
    // The owner's timer comes every 100 ms, after the clock's second tick at 100 ms. The command
    // posted here is queued before the box opens.
    user().SetTimer(owner_, 2, 100);
    user().PostMessage(owner_, WM_COMMAND, 98, 0);
    WNDCLASS wc;
    wc.lpszClassName = "CLOCK";
    int ticks = 0;
    // Answers the box by a click on its second button once the timer has come twice.
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // The click goes in on the second tick. Once the box has closed, nothing dispatches the
        // clock's further ticks, so the count stays at 2.
        if (msg == WM_TIMER && ++ticks == 2) {
            const HWND box = user().GetActiveWindow();
            RECT client;
            user().GetClientRect(box, client);
            // 40 pixels right of the centre, near the bottom edge, is where the second button,
            // Cancel, is expected. The click takes screen coordinates, hence the conversion.
            POINT second{client.right / 2 + 40, client.bottom - 20};
            user().ClientToScreen(box, second);
            input().click(second);
        }
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user().RegisterClass(wc);
    const HWND clock = user().CreateWindow("CLOCK", "", 0, HWND{});
    user().SetTimer(clock, 1, 50);
    EXPECT_EQ(user().MessageBox(owner_, "Line one\nLine two", "Wait", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(ticks, 2);
    ASSERT_FALSE(owner_messages_.empty());
    // The posted command reached the owner through the box's loop before any of the owner's timer
    // ticks.
    EXPECT_EQ(owner_messages_.front(), WM_COMMAND);
}

TEST_F(MessageBoxWindowTest, AnOutsideRequestAnswersWithTheFirstButton) {
    WNDCLASS wc;
    wc.lpszClassName = "ASKER";
    UINT inner_answer = 0;
    // A timer opens a second box inside the first; one request answers both.
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_TIMER && wParam == 1) {
            // Timer 1 is killed before the inner box opens. Otherwise the inner box's loop would
            // fire it again and open box after box.
            user().KillTimer(hwnd, 1);
            user().SetTimer(hwnd, 2, 10);
            inner_answer = static_cast<UINT>(user().MessageBox(owner_, "Inner", "", MB_OKCANCEL));
        } else if (msg == WM_TIMER && wParam == 2) {
            user().KillTimer(hwnd, 2);
            // Fires inside the inner box's loop. The one request answers both open boxes with
            // their first button.
            user().answer_message_boxes();
        }
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user().RegisterClass(wc);
    const HWND asker = user().CreateWindow("ASKER", "", 0, HWND{});
    user().SetTimer(asker, 1, 10);
    // Yes comes back even though MB_DEFBUTTON2 makes No the default, because the request takes the
    // first button, not the default.
    EXPECT_EQ(user().MessageBox(owner_, "Outer", "", MB_YESNO | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(inner_answer, static_cast<UINT>(IDOK));
}

}  // namespace
}  // namespace platform
