#include "platform/user/window_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_platform_test.h"

namespace platform {
namespace {

class WindowManagerTest : public HeadlessPlatformTest {
  protected:
    WindowManagerTest() : HeadlessPlatformTest({std::to_string(IDNO)}) {
        WNDCLASS wc;
        wc.lpszClassName = "TEST";
        wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
            seen_.push_back({hwnd, msg, wParam, 0});
            return 0;
        };
        user().RegisterClass(wc);
        window_ = user().CreateWindow("TEST", "", 0, HWND{});
        seen_.clear();
    }

    // Dispatches until the queue would wait past `until` on the virtual clock.
    void pump(int messages) {
        MSG msg;
        for (int i = 0; i < messages && user().GetMessage(msg); ++i)
            user().DispatchMessage(msg);
    }

    HWND window_;
    std::vector<MSG> seen_;
};

TEST_F(WindowManagerTest, PostedMessagesComeBeforeDueTimersAndSentOnesRunAtOnce) {
    user().SetTimer(window_, 1, 0);
    user().PostMessage(window_, WM_COMMAND, 98, 0);
    user().PostMessage(window_, WM_COMMAND, 99, 0);
    user().SendMessage(window_, WM_CLOSE + 1000, 0, 0);
    ASSERT_EQ(seen_.size(), 1u);
    pump(3);
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[1].wParam, 98);
    EXPECT_EQ(seen_[2].wParam, 99);
    EXPECT_EQ(seen_[3].message, WM_TIMER);
}

TEST_F(WindowManagerTest, VirtualClockJumpsToTimersInDueOrder) {
    user().SetTimer(window_, 2, 500);
    user().SetTimer(window_, 3, 200);
    pump(3);
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].wParam, 3);  // at 200
    EXPECT_EQ(seen_[1].wParam, 3);  // at 400
    EXPECT_EQ(seen_[2].wParam, 2);  // at 500
    EXPECT_EQ(platform_->clock().now(), 500u);
}

TEST_F(WindowManagerTest, SettingATimerAgainRestartsItsInterval) {
    user().SetTimer(window_, 2, 300);
    platform_->clock().advance_to(200);
    user().SetTimer(window_, 2, 300);
    pump(1);
    EXPECT_EQ(platform_->clock().now(), 500u);
    EXPECT_TRUE(user().KillTimer(window_, 2));
    EXPECT_FALSE(user().KillTimer(window_, 2));
}

TEST_F(WindowManagerTest, GetMessageQuitsWhenNothingCanEverArrive) {
    MSG msg;
    EXPECT_FALSE(user().GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(WindowManagerTest, QuitComesAfterThePostedMessages) {
    user().PostMessage(window_, WM_COMMAND, 1, 0);
    user().PostQuitMessage(3);
    MSG msg;
    EXPECT_TRUE(user().GetMessage(msg));
    EXPECT_FALSE(user().GetMessage(msg));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(WindowManagerTest, DialogBoxRunsANestedLoopThatServesOtherWindows) {
    HWND dialog;
    int inner_commands = 0;
    const int result =
        user().DialogBox("AboutBox", window_, [&](HWND hwnd, UINT msg, WPARAM, LPARAM) {
            if (msg == WM_INITDIALOG) {
                dialog = hwnd;
                EXPECT_FALSE(user().IsWindowEnabled(window_));
                user().PostMessage(window_, WM_COMMAND, 98, 0);
                user().PostMessage(hwnd, WM_CLOSE, 0, 0);
                return 1;
            }
            if (msg == WM_CLOSE) {
                inner_commands =
                    static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [](const MSG& m) {
                        return m.message == WM_COMMAND;
                    }));
                user().EndDialog(hwnd, 7);
                return 1;
            }
            return 0;
        });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(inner_commands, 1);  // the owner's command ran inside the modal loop
    EXPECT_TRUE(user().IsWindowEnabled(window_));
    EXPECT_FALSE(user().IsWindow(dialog));
}

// A procedure may hand its window to another procedure and destroy the window while it
// runs; it still has what it captured, and a window made next starts with nothing of the
// old one.
TEST_F(WindowManagerTest, AProcedureOutlivesItsWindowAndTheNextWindowStartsAfresh) {
    WNDCLASS wc;
    wc.lpszClassName = "SELFDESTROYING";
    wc.lpfnWndProc = [this, name = std::string(64, 'p')](HWND hwnd, UINT msg, WPARAM,
                                                         LPARAM) -> LRESULT {
        if (msg != WM_COMMAND) return 0;
        user().SubclassWindow(hwnd, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        user().DestroyWindow(hwnd);
        return static_cast<LRESULT>(name.size());
    };
    ASSERT_TRUE(user().RegisterClass(wc));
    const HWND doomed = user().CreateWindow("selfdestroying", "old text", WS_POPUP, window_);
    ASSERT_TRUE(doomed);
    EXPECT_EQ(user().SendMessage(doomed, WM_COMMAND, 0, 0), 64);
    EXPECT_FALSE(user().IsWindow(doomed));
    int dialog_messages = 0;
    const HWND dialog = user().CreateDialog(
        "AboutBox", window_,
        [&, name = std::string(64, 'd')](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
            ++dialog_messages;
            if (msg != WM_COMMAND) return 0;
            user().DestroyWindow(hwnd);
            return name.size() == 64 ? 1 : 0;
        });
    ASSERT_TRUE(dialog);
    user().EnableWindow(dialog, 0);
    EXPECT_EQ(user().SendMessage(dialog, WM_COMMAND, 0, 0), 1);
    EXPECT_FALSE(user().IsWindow(dialog));
    const int messages_before = dialog_messages;

    const HWND fresh = user().CreateWindow("TEST", "", 0, HWND{});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(user().GetWindowText(fresh), "");
    EXPECT_TRUE(user().IsWindowEnabled(fresh));
    EXPECT_EQ(user().GetParent(fresh), HWND{});
    EXPECT_EQ(user().GetWindowStyle(fresh), 0u);
    seen_.clear();
    user().SendMessage(fresh, WM_COMMAND, 5, 0);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].hwnd, fresh);
    EXPECT_EQ(dialog_messages, messages_before);
}

// A message as a window heard it, the window counted from a first handle.
struct Heard {
    int window;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << "window +" << h.window << " message " << h.msg << " (" << h.wParam << ", " << h.lParam
        << ")";
}

// A user function's call: a hidden dialog gives its owner the input back, the owner runs
// the body on a posted command (calling further functions from there) and closes the
// dialog. Every window hears the same messages in the same order on every call, and the
// handles, enabling, focus and activation come out the same.
TEST_F(WindowManagerTest, AFunctionDialogRoundTripIsTheSameOnEveryCall) {
    std::vector<MSG> heard;
    HWND owner;
    std::function<int(WPARAM)> call = [&](WPARAM depth) {
        return user().DialogBox("AboutBox", owner,
                                [&, depth](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
                                    heard.push_back({hwnd, msg, wParam, lParam});
                                    if (msg == WM_INITDIALOG) {
                                        user().EnableWindow(owner, 1);
                                        user().PostMessage(owner, WM_COMMAND, depth, hwnd.value);
                                        return 1;
                                    }
                                    if (msg != WM_CLOSE) return 0;
                                    user().EndDialog(hwnd, 1);
                                    return 1;
                                });
    };
    WNDCLASS wc;
    wc.lpszClassName = "OWNER";
    wc.lpfnWndProc = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        heard.push_back({hwnd, msg, wParam, lParam});
        if (msg == WM_COMMAND) {
            if (wParam > 1) {
                EXPECT_EQ(call(wParam - 1), 1);
            }
            user().PostMessage(HWND(static_cast<std::uint32_t>(lParam)), WM_CLOSE, 0, 0);
        }
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    ASSERT_TRUE(user().RegisterClass(wc));
    owner = user().CreateWindow("OWNER", "", WS_OVERLAPPEDWINDOW, HWND{});
    ASSERT_TRUE(owner);
    heard.clear();

    const auto relative = [&] {
        std::vector<Heard> found;
        for (const MSG& m : heard)
            found.push_back({m.hwnd.value - owner.value, m.message, m.wParam, m.lParam});
        heard.clear();
        return found;
    };
    // The dialog `window` on until the body runs, with the depth of calls still to make;
    // then its end.
    const auto opened = [&](int window, WPARAM depth) {
        return std::vector<Heard>{{0, WM_ENABLE, 0, 0},
                                  {window, WM_INITDIALOG, 0, 0},
                                  {0, WM_ENABLE, 1, 0},
                                  {0, WM_COMMAND, depth, owner.value + window}};
    };
    const auto closed = [](int window) {
        return std::vector<Heard>{{window, WM_CLOSE, 0, 0}, {window, WM_DESTROY, 0, 0}};
    };
    const auto joined = [](std::initializer_list<std::vector<Heard>> parts) {
        std::vector<Heard> all;
        for (const std::vector<Heard>& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    EXPECT_EQ(call(1), 1);
    EXPECT_EQ(relative(), joined({opened(1, 1),
                                  closed(1),
                                  {{0, WM_ACTIVATE, WA_ACTIVE, 0}, {0, WM_SETFOCUS, 0, 0}}}));
    for (int window = 2; window <= 3; ++window) {
        EXPECT_EQ(call(1), 1);
        EXPECT_EQ(relative(), joined({opened(window, 1), closed(window)}));
    }
    EXPECT_EQ(call(2), 1);
    EXPECT_EQ(relative(), joined({opened(4, 2), opened(5, 1), closed(5), closed(4)}));
    EXPECT_TRUE(user().IsWindowEnabled(owner));
    EXPECT_EQ(user().GetActiveWindow(), owner);
    // Disabling the owner took its focus; activating it again, active already, gives none.
    EXPECT_EQ(user().GetFocus(), HWND{});
    EXPECT_EQ(user().CreateWindow("TEST", "", 0, HWND{}).value, owner.value + 6);
}

// The default procedure answers its own messages and leaves every other one alone.
TEST_F(WindowManagerTest, TheDefaultProcedureAnswersItsMessagesAndIgnoresTheRest) {
    WNDCLASS wc;
    wc.lpszClassName = "PLAIN";
    wc.hbrBackground = user().system_brush(COLOR_WINDOW);
    wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    ASSERT_TRUE(user().RegisterClass(wc));
    const HWND plain = user().CreateWindow("PLAIN", "", WS_OVERLAPPEDWINDOW, HWND{});
    ASSERT_TRUE(plain);
    const std::uint32_t style = user().GetWindowStyle(plain);
    for (const UINT ignored : {WM_ENABLE, WM_DESTROY, WM_COMMAND, WM_INITDIALOG, WM_TIMER})
        EXPECT_EQ(user().SendMessage(plain, ignored, 1, 1), 0) << ignored;
    EXPECT_TRUE(user().IsWindow(plain));
    EXPECT_EQ(user().GetWindowStyle(plain), style);
    EXPECT_EQ(user().GetFocus(), HWND{});

    user().SetWindowText(plain, "answered");
    EXPECT_EQ(user().GetWindowText(plain), "answered");
    EXPECT_EQ(user().GetWindowTextLength(plain), 8);
    const HDC hdc = user().GetDC(plain);
    EXPECT_NE(user().SendMessage(plain, WM_ERASEBKGND, hdc.value, 0), 0);
    user().ReleaseDC(plain, hdc);
    user().InvalidateRect(plain, nullptr, 1);
    user().SendMessage(plain, WM_PAINT, 0, 0);
    EXPECT_FALSE(user().GetUpdateRect(plain, nullptr, 0));
    user().SendMessage(plain, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(user().GetFocus(), plain);
    user().SendMessage(plain, WM_CLOSE, 0, 0);
    EXPECT_FALSE(user().IsWindow(plain));
}

// A window takes what it owns and what sits in it along when it goes, the deepest first,
// however many windows with an owner or a parent came and went before.
TEST_F(WindowManagerTest, DestroyingAWindowDestroysItsDependantsFirst) {
    const auto make = [this](std::uint32_t style, HWND parent) {
        const HWND hwnd = user().CreateWindow("TEST", "", style, parent);
        EXPECT_TRUE(hwnd);
        return hwnd;
    };
    user().DestroyWindow(make(WS_POPUP, window_));
    user().DestroyWindow(make(WS_CHILD, window_));
    const HWND top = make(WS_POPUP, HWND{});
    const HWND owned = make(WS_POPUP, top);
    const HWND inside = make(WS_CHILD, owned);
    const HWND unrelated = make(WS_POPUP, window_);
    const HWND alone = make(WS_POPUP, HWND{});
    seen_.clear();
    user().DestroyWindow(alone);
    user().DestroyWindow(unrelated);
    user().DestroyWindow(top);
    std::vector<HWND> destroyed;
    for (const MSG& m : seen_) {
        if (m.message == WM_DESTROY) destroyed.push_back(m.hwnd);
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{alone, unrelated, inside, owned, top}));
    for (const HWND gone : destroyed)
        EXPECT_FALSE(user().IsWindow(gone));

    const HWND last = make(WS_CHILD, window_);
    user().DestroyWindow(window_);
    EXPECT_FALSE(user().IsWindow(last));
}

// Handle numbers go round once 65,535 windows have been made (a program makes a dialog
// for every user-function call), so a window made later may have a lower number. The
// window made last is still the most recent: it takes over when the active window goes,
// and a click where it lies over an older one finds it.
TEST_F(WindowManagerTest, TheWindowMadeLastIsTheMostRecentAfterHandlesGoRound) {
    const auto make = [this](int x) {
        return user().CreateWindow("TEST", "", WS_POPUP | WS_VISIBLE, x, 0, 100, 100, HWND{});
    };
    const auto churn = [this] { user().DestroyWindow(user().CreateWindow("TEST", "", 0, HWND{})); };
    for (int i = 0; i < 1000; ++i)
        churn();
    const HWND older = make(0);
    // Round until the next handle lies below the older window's.
    HWND probe;
    do {
        probe = user().CreateWindow("TEST", "", 0, HWND{});
        user().DestroyWindow(probe);
    } while (probe.value + 1 >= older.value);
    const HWND newer = make(0);
    ASSERT_LT(newer.value, older.value);

    const HWND active = make(500);
    user().SetActiveWindow(active);
    EXPECT_EQ(user().WindowFromPoint(POINT{50, 50}), newer);
    user().DestroyWindow(active);
    EXPECT_EQ(user().GetActiveWindow(), newer);
}

TEST_F(WindowManagerTest, MessageBoxesAreLoggedAndAnsweredFromTheScript) {
    EXPECT_EQ(user().MessageBox(window_, "Quit?", "Caption \x93q\x94", MB_YESNO), IDNO);
    EXPECT_EQ(user().MessageBox(window_, "line1\nline2", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(user().MessageBox(window_, "x", "", MB_OKCANCEL), IDOK);
    EXPECT_EQ(log_.str(),
              "MessageBox [Caption \u201cq\u201d]: Quit?\n"
              "MessageBox []: line1\\nline2\n"
              "MessageBox []: x\n");
}

struct DefaultCase {
    UINT type;
    int button;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << "type " << c.type << " button " << c.button;
}

class DefaultButton : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultButton, FollowsTheTypeAndTheDefaultFlag) {
    EXPECT_EQ(default_button(GetParam().type), GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DefaultButton,
    ::testing::Values(DefaultCase{MB_OK, IDOK}, DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                      DefaultCase{MB_YESNO, IDYES},
                      DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                      DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                      DefaultCase{MB_RETRYCANCEL, IDRETRY}),
    kova::testing::CaseName());

// Between slices a busy program asks whether anything waits. The answer about paints is
// kept while no window is reached for change; every change must be seen.
TEST(BusyCheck, SeesEveryPaintThatComesDue) {
    std::ostringstream log;
    const std::unique_ptr<Platform> machine = Platform::headless(PlatformOptions{}, log);
    WindowManager& user = machine->user();  // on the real clock
    WNDCLASS wc;
    wc.lpszClassName = "BUSY";
    wc.lpfnWndProc = [&user](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return user.DefWindowProc(hwnd, msg, wParam, lParam);
    };
    user.RegisterClass(wc);
    const HWND window = user.CreateWindow("BUSY", "", 0, HWND{});
    const auto drain = [&user] {
        MSG msg;
        while (user.PeekMessage(msg))
            user.DispatchMessage(msg);
    };

    user.ShowWindow(window, SW_SHOW);
    EXPECT_FALSE(user.nothing_to_serve());
    drain();
    EXPECT_TRUE(user.nothing_to_serve());
    EXPECT_TRUE(user.nothing_to_serve());  // the kept answer

    user.InvalidateRect(window, nullptr, 1);
    EXPECT_FALSE(user.nothing_to_serve());
    drain();
    user.ShowWindow(window, SW_HIDE);
    drain();
    user.InvalidateRect(window, nullptr, 1);
    EXPECT_TRUE(user.nothing_to_serve());  // hidden: nothing to paint yet
    user.ShowWindow(window, SW_SHOW);
    EXPECT_FALSE(user.nothing_to_serve());
}

}  // namespace
}  // namespace platform
