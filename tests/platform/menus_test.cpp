// Menus: the item lists and their calls, and choosing from the bar of a window with the
// mouse and the keys while the program's messages keep flowing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/headless_platform_test.h"

namespace platform {
namespace {

// The id of the timer that drives run_steps. The owner's window procedure runs tick() only for
// this id.
constexpr UINT kTick = 7;

// Builds an owner window whose bar holds File, Go and Edit. File is a drop-down of Open 102, a
// separator, grey Save 103 and checked Exit 104. Go is a command of its own, 202. Edit is a
// drop-down of disabled Copy 302 and Paste 303. Every WM_COMMAND's wParam is kept in commands_ in
// arrival order.
class MenuTest : public HeadlessPlatformTest {
  protected:
    MenuTest() {
        WNDCLASS wc;
        wc.lpszClassName = "OWNER";
        wc.hbrBackground = gdi().GetStockObject(WHITE_BRUSH);
        // The procedure captures this so it can record commands and call tick(). Everything else
        // goes to DefWindowProc, which is where the menu handling happens.
        wc.lpfnWndProc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg == WM_COMMAND) commands_.push_back(wParam);
            if (msg == WM_TIMER && wParam == kTick) tick();
            return user().DefWindowProc(hwnd, msg, wParam, lParam);
        };
        user().RegisterClass(wc);
        owner_ = user().CreateWindow("OWNER", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50,
                                     400, 300, HWND{});
        bar_ = user().CreateMenu();
        file_ = user().CreateMenu();
        user().AppendMenu(file_, MF_STRING, 102, "&Open");
        user().AppendMenu(file_, MF_SEPARATOR, 0, "");
        user().AppendMenu(file_, MF_STRING | MF_GRAYED, 103, "&Save");
        user().AppendMenu(file_, MF_STRING | MF_CHECKED, 104, "E&xit");
        user().AppendMenu(bar_, MF_POPUP, file_, "&File");
        user().AppendMenu(bar_, MF_STRING, 202, "&Go");
        edit_ = user().CreateMenu();
        user().AppendMenu(edit_, MF_STRING | MF_DISABLED, 302, "&Copy");
        user().AppendMenu(edit_, MF_STRING, 303, "&Paste");
        user().AppendMenu(bar_, MF_POPUP, edit_, "&Edit");
        user().SetMenu(owner_, bar_);
        drain();
    }

    // The centre of an item's rectangle. It is in screen coordinates, as its use with
    // input().click, WindowFromPoint and screen_pixel shows.
    POINT middle_of(HMENU menu, UINT position) {
        RECT rect;
        EXPECT_TRUE(user().GetMenuItemRect(owner_, menu, position, rect));
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void click(HMENU menu, UINT position) { input().click(middle_of(menu, position)); }
    // Injects a key press and release with the last field set. This is the same alt flag that the
    // down and up helpers below set, so the key counts as pressed with Alt held.
    void alt_key(WPARAM key) {
        using Kind = InputEvent::Kind;
        input().inject(InputEvent{Kind::KeyDown, {}, {}, key, 1, true});
        input().inject(InputEvent{Kind::KeyUp, {}, {}, key, 1, true});
    }
    // Runs the steps one per timer tick, while a menu may be open, then drains.
    void run_steps(std::vector<std::function<void()>> steps) {
        // The timer is started before the loop. If a dispatched click opens a menu that runs its
        // own loop, that loop dispatches the timer too, so the steps keep running while the menu
        // is open.
        steps_ = std::move(steps);
        user().SetTimer(owner_, kTick, 10);
        MSG msg;
        // The loop stops as soon as the last step has been taken, or when GetMessage reports no
        // more messages.
        while (!steps_.empty() && user().GetMessage(msg))
            user().DispatchMessage(msg);
        // Stops the clock in case the steps ran out here instead of inside a menu's loop.
        user().KillTimer(owner_, kTick);
        drain();
    }
    void tick() {
        ++ticks_;
        // Out of steps, the clock stops: a menu left open ends for want of input.
        if (steps_.empty()) {
            user().KillTimer(owner_, kTick);
            return;
        }
        // The step is removed before it runs. A step that itself dispatches messages can then
        // re-enter tick() without running the same step again.
        auto step = std::move(steps_.front());
        steps_.erase(steps_.begin());
        step();
    }
    // The pixel at a point of the screen on the surface of a window there.
    COLORREF screen_pixel(HWND hwnd, POINT screen) {
        RECT client;
        user().GetClientRect(hwnd, client);
        // A screen point above the client area, such as one on the menu bar, has a negative client
        // y. Adding the client area's offset on the window's surface reaches the bar drawn on that
        // same surface.
        const RECT on_surface = user().client_on_surface(hwnd);
        POINT at = screen;
        user().ScreenToClient(hwnd, at);
        return user().surface_of(hwnd)->pixel(at.x + on_surface.left, at.y + on_surface.top);
    }
    // The window under the first row of File. This is the drop-down while it is open and the owner
    // once it has gone, as the bar-changing test checks.
    HWND drop_down() { return user().WindowFromPoint(middle_of(file_, 0)); }

    HWND owner_;
    HMENU bar_, file_, edit_;
    std::vector<WPARAM> commands_;
    std::vector<std::function<void()>> steps_;
    // Counts every timer tick, including the final one that only stops the clock.
    int ticks_ = 0;
};

TEST_F(MenuTest, ItemsAreFoundByCommandInsideTheDropDowns) {
    // The three titles on the bar are File, Go and Edit.
    EXPECT_EQ(user().GetMenuItemCount(bar_), 3);
    // MF_BYCOMMAND through the bar also finds items inside its drop-downs, such as Exit 104 in
    // File.
    EXPECT_EQ(user().GetMenuString(bar_, 104, MF_BYCOMMAND), "E&xit");
    EXPECT_EQ(user().GetMenuState(bar_, 103, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // A separator has id 0. A title with a drop-down, at bar position 0, has no id and yields
    // MENU_NO_ITEM.
    EXPECT_EQ(user().GetMenuItemID(file_, 1), 0u);  // the separator
    EXPECT_EQ(user().GetMenuItemID(bar_, 0), MENU_NO_ITEM);
    EXPECT_EQ(user().GetSubMenu(bar_, 2), edit_);

    // CheckMenuItem and EnableMenuItem return the state before the change. Open starts unchecked,
    // and Save starts grey.
    EXPECT_EQ(user().CheckMenuItem(bar_, 102, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(user().CheckMenuItem(bar_, 102, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(user().EnableMenuItem(bar_, 103, MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(user().EnableMenuItem(bar_, 103, MF_DISABLED), static_cast<int>(MF_ENABLED));
    // After disabling, the state bits hold only MF_DISABLED: the grey bit set at creation is gone.
    EXPECT_EQ(user().GetMenuState(bar_, 103, MF_BYCOMMAND) & MF_STATE_BITS, MF_DISABLED);

    // The item changes both its id and its text, so the old id 104 is no longer found.
    EXPECT_TRUE(user().ModifyMenu(bar_, 104, MF_BYCOMMAND | MF_STRING, 105, "&Quit"));
    EXPECT_EQ(user().GetMenuString(bar_, 105, MF_BYCOMMAND), "&Quit");
    EXPECT_EQ(user().GetMenuState(bar_, 104, MF_BYCOMMAND), MENU_NO_ITEM);
    // A renamed title keeps its drop-down.
    EXPECT_TRUE(user().ModifyMenu(bar_, 0, MF_BYPOSITION, 0, "&Document"));
    EXPECT_EQ(user().GetSubMenu(bar_, 0), file_);

    // Deleting 102 through the bar removes it from File, leaving 3 of its 4 rows. A second delete
    // of the same id fails.
    EXPECT_TRUE(user().DeleteMenu(bar_, 102, MF_BYCOMMAND));
    EXPECT_EQ(user().GetMenuItemCount(file_), 3);
    EXPECT_FALSE(user().DeleteMenu(bar_, 102, MF_BYCOMMAND));
    EXPECT_FALSE(user().ModifyMenu(bar_, 999, MF_BYCOMMAND, 999, "x"));
    // An id found nowhere makes CheckMenuItem and EnableMenuItem return -1.
    EXPECT_EQ(user().CheckMenuItem(bar_, 999, MF_CHECKED), -1);
    EXPECT_EQ(user().EnableMenuItem(bar_, 999, MF_GRAYED), -1);
}

TEST_F(MenuTest, InsertsByPositionAndDeletesDropDownsWithTheirItems) {
    const HMENU extra = user().CreateMenu();
    user().AppendMenu(extra, MF_STRING, 402, "A");
    // Position 40 lies past the three titles, so the title is appended at position 3.
    EXPECT_TRUE(user().InsertMenu(bar_, 40, MF_BYPOSITION | MF_POPUP, extra, "&Late"));
    EXPECT_EQ(user().GetSubMenu(bar_, 3), extra);  // past the end appends
    // Inserting at position 0 puts 502 first, which makes the bar First, File, Go, Edit, Late.
    EXPECT_TRUE(user().InsertMenu(bar_, 0, MF_BYPOSITION, 502, "&First"));
    EXPECT_EQ(user().GetMenuItemID(bar_, 0), 502u);
    // MF_BYCOMMAND inserts before the item with that id. File then reads Open, separator, Before
    // 110, Save, Exit.
    EXPECT_TRUE(user().InsertMenu(file_, 103, MF_BYCOMMAND, 110, "Before"));
    EXPECT_EQ(user().GetMenuItemID(file_, 2), 110u);
    EXPECT_FALSE(user().InsertMenu(file_, 999, MF_BYCOMMAND, 111, "Nowhere"));

    // After the two inserts, position 4 is Late, and deleting it also destroys its drop-down.
    // Position 9 does not exist.
    EXPECT_TRUE(user().DeleteMenu(bar_, 4, MF_BYPOSITION));
    EXPECT_EQ(user().GetMenuItemCount(extra), -1);  // destroyed with its title
    EXPECT_FALSE(user().DeleteMenu(bar_, 9, MF_BYPOSITION));
    // A menu cannot be put inside itself.
    EXPECT_FALSE(user().AppendMenu(file_, MF_POPUP, file_, "Loop"));
}

TEST_F(MenuTest, TheClassMenuHoldsItsPlaceholder) {
    WNDCLASS wc;
    wc.lpszClassName = "WITHMENU";
    // The window gets a menu made for this class name, holding a single placeholder item.
    wc.lpszMenuName = "kova";
    user().RegisterClass(wc);
    const HWND hwnd = user().CreateWindow("WITHMENU", "", WS_OVERLAPPEDWINDOW, HWND{});
    const HMENU menu = user().GetMenu(hwnd);
    ASSERT_TRUE(menu);
    EXPECT_EQ(user().GetMenuItemCount(menu), 1);
    EXPECT_EQ(user().GetMenuItemID(menu, 0), 100u);
    EXPECT_EQ(user().GetMenuString(menu, 0, MF_BYPOSITION), " ");
    // Without a menu the strip goes and the client area grows.
    RECT before;
    RECT after;
    user().GetClientRect(hwnd, before);
    EXPECT_TRUE(user().SetMenu(hwnd, HMENU{}));
    user().GetClientRect(hwnd, after);
    // The client area gains exactly one menu bar height.
    EXPECT_EQ(after.bottom - before.bottom, user().GetSystemMetrics(SM_CYMENU));
    user().DestroyWindow(hwnd);
}

TEST_F(MenuTest, AClickOnATitleThenOnAnItemPostsItsCommandOnceClosed) {
    // Left empty if the second step never runs. value_or(true) then makes the expectation at the
    // end fail.
    std::optional<bool> open_while_choosing;
    click(bar_, 0);
    // The first step clicks Exit (position 3) in the drop-down opened by the click on File. The
    // second step sees the menu already closed, so the command is posted only after the menu has
    // ended.
    run_steps({
        [&] { click(file_, 3); },
        [&] { open_while_choosing = user().menu_open(); },
    });
    EXPECT_EQ(commands_, std::vector<WPARAM>{104});
    EXPECT_FALSE(user().menu_open());
    EXPECT_FALSE(open_while_choosing.value_or(true));
}

TEST_F(MenuTest, GreyDisabledAndSeparatorRowsChooseNothing) {
    click(bar_, 0);
    // Four clicks that choose nothing: a grey row, a separator row, a move to the Edit title, and
    // its disabled Copy. The menu stays open until the two Escapes.
    run_steps({
        [&] { click(file_, 2); },  // grey
        [&] { click(file_, 1); },  // separator
        [&] {                      // moving onto another title opens its drop-down
            input().inject(InputEvent{InputEvent::Kind::MouseMove, {}, middle_of(bar_, 2)});
        },
        [&] { click(edit_, 0); },  // disabled
        [&] { EXPECT_TRUE(user().menu_open()); },
        [&] { input().press_key(VK_ESCAPE); },
        [&] { input().press_key(VK_ESCAPE); },
        [&] { EXPECT_FALSE(user().menu_open()); },
    });
    EXPECT_TRUE(commands_.empty());
}

TEST_F(MenuTest, ACommandInTheBarIsChosenByItsClick) {
    // Go has no drop-down, so the click chooses 202 directly. One empty step is enough for the
    // loop to deliver it.
    click(bar_, 1);
    run_steps({[] {}});
    EXPECT_EQ(commands_, std::vector<WPARAM>{202});
}

TEST_F(MenuTest, TheBarOfADisabledWindowChoosesNothing) {
    // With the owner disabled, neither the click on Go nor Alt+G reaches the bar.
    user().EnableWindow(owner_, 0);
    click(bar_, 1);
    alt_key('G');
    run_steps({[] {}});
    EXPECT_TRUE(commands_.empty());
    EXPECT_FALSE(user().menu_open());
}

TEST_F(MenuTest, AClickOutsideLeavesTheMenu) {
    click(bar_, 0);
    run_steps({
        [&] {
            // This point lies outside the owner, which spans 100 to 500 across and 50 to 350 down,
            // and outside the File drop-down.
            input().click(POINT{700, 600});
        },
        [&] { EXPECT_FALSE(user().menu_open()); },
    });
    EXPECT_TRUE(commands_.empty());
}

// One keyboard case. name labels the test and its output. keys are all injected before the loop
// runs. chosen is the single command expected, or nullopt when none may arrive.
struct KeyCase {
    const char* name;
    std::vector<InputEvent> keys;
    std::optional<WPARAM> chosen;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

// The alt flag marks the key as pressed with Alt held, as alt_key does.
InputEvent down(WPARAM key, bool alt = false) {
    return InputEvent{InputEvent::Kind::KeyDown, {}, {}, key, 1, alt};
}
InputEvent up(WPARAM key, bool alt = false) {
    return InputEvent{InputEvent::Kind::KeyUp, {}, {}, key, 1, alt};
}
// A typed character, as the menu sees for a mnemonic inside an open drop-down.
InputEvent character(std::uint8_t ch) {
    return InputEvent{InputEvent::Kind::Char, {}, {}, ch, 1, false};
}

class MenuKeys : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, ChooseWhatTheKeysPick) {
    for (const InputEvent& key : GetParam().keys)
        input().inject(key);
    // Two empty steps give the queued keys time to be handled. After them the clock stops, so any
    // menu still open ends, and every case must finish with the menu closed.
    run_steps({[] {}, [] {}});
    if (GetParam().chosen) {
        EXPECT_EQ(commands_, std::vector<WPARAM>{*GetParam().chosen});
    } else {
        EXPECT_TRUE(commands_.empty());
    }
    EXPECT_FALSE(user().menu_open());
}

// DOWN on a lit title opens its drop-down with the first row lit. Further DOWNs skip the separator
// but stop on grey Save, so the third DOWN reaches Exit 104. UP from the first row wraps to Exit.
// Alt alone lights File, and RIGHT moves to Go. LEFT from File wraps to Edit, and two DOWNs reach
// Paste 303. The mnemonic of grey Save chooses nothing, and two Escapes then leave the menu. The
// lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(
        KeyCase{
            "AltMnemonicThenItemMnemonic", {down('F', true), up('F', true), character('x')}, 104},
        KeyCase{"F10DownReturnTakesTheFirstItem",
                {down(VK_F10), up(VK_F10), down(VK_DOWN), down(VK_RETURN)},
                102},
        KeyCase{"ArrowsPassTheSeparator",
                {down(VK_F10), down(VK_DOWN), down(VK_DOWN), down(VK_DOWN), down(VK_RETURN)},
                104},
        KeyCase{"UpWrapsToTheLastItem",
                {down(VK_F10), down(VK_DOWN), down(VK_UP), down(VK_RETURN)},
                104},
        KeyCase{"AltAloneThenRightLightsTheBarCommand",
                {down(VK_MENU), up(VK_MENU), down(VK_RIGHT), down(VK_RETURN)},
                202},
        KeyCase{"LeftWrapsToTheLastTitle",
                {down(VK_F10), down(VK_LEFT), down(VK_DOWN), down(VK_DOWN), down(VK_RETURN)},
                303},
        KeyCase{"AltMnemonicOfABarCommand", {down('G', true), up('G', true)}, 202},
        KeyCase{"AGreyItemByItsMnemonic",
                {down('F', true), character('s'), down(VK_ESCAPE), down(VK_ESCAPE)},
                std::nullopt},
        KeyCase{"EscapeTwiceLeaves",
                {down(VK_F10), down(VK_DOWN), down(VK_ESCAPE), down(VK_ESCAPE)},
                std::nullopt},
        KeyCase{"F10AgainLeaves", {down(VK_F10), down(VK_F10)}, std::nullopt},
        KeyCase{"AnUnknownMnemonicOpensNothing", {down('Q', true), up('Q', true)}, std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& each) { return std::string(each.param.name); });

TEST_F(MenuTest, TimersAndPostedMessagesFlowWhileADropDownIsOpen) {
    // File is opened before the loop. The posted command then has to come through the menu's own
    // loop.
    click(bar_, 0);
    std::vector<WPARAM> seen_while_open;
    run_steps({
        [&] { user().PostMessage(owner_, WM_COMMAND, 98, 0); },
        [&] {
            EXPECT_TRUE(user().menu_open());
            seen_while_open = commands_;
        },
        [&] { input().press_key(VK_ESCAPE); },
        [&] { input().press_key(VK_ESCAPE); },
    });
    // Command 98 was recorded while the drop-down was still open.
    EXPECT_EQ(seen_while_open, std::vector<WPARAM>{98});
    // Each of the four steps took a tick of its own, so there were at least four ticks.
    EXPECT_GE(ticks_, 4);  // the steps themselves ran on the timer
}

TEST_F(MenuTest, TheProgramChangingTheBarClosesADropDownThatLeftIt) {
    // Taken before the menu opens. Deleting the title at position 0 destroys File, after which its
    // rows can no longer be asked for.
    const POINT first_row = middle_of(file_, 0);
    click(bar_, 0);
    run_steps({
        [&] { EXPECT_NE(user().WindowFromPoint(first_row), owner_); },
        [&] { user().DeleteMenu(bar_, 0, MF_BYPOSITION); },
        [&] { EXPECT_EQ(user().WindowFromPoint(first_row), owner_); },
        [&] { input().press_key(VK_ESCAPE); },
    });
    EXPECT_TRUE(commands_.empty());
}

TEST_F(MenuTest, TheBarShowsItsTitlesAndLightsTheOpenOne) {
    const COLORREF menu = user().GetSysColor(COLOR_MENU);
    const COLORREF highlight = user().GetSysColor(COLOR_HIGHLIGHT);
    RECT title;
    user().GetMenuItemRect(owner_, bar_, 0, title);
    // One pixel inside the File title's corner, which shows the bar colour, or the highlight while
    // File is open.
    const POINT corner{title.left + 1, title.top + 1};
    // The row just below the title rectangle, where the line under the bar is drawn in the
    // window-frame colour.
    const POINT frame{title.left + 1, title.bottom};
    EXPECT_EQ(screen_pixel(owner_, corner), menu);
    EXPECT_EQ(screen_pixel(owner_, frame), user().GetSysColor(COLOR_WINDOWFRAME));
    // Some ink of the text, in the title's middle row band.
    auto inked = [&](const RECT& rect, COLORREF ink) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (screen_pixel(owner_, POINT{x, y}) == ink) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(title, user().GetSysColor(COLOR_MENUTEXT)));
    click(bar_, 0);
    run_steps({
        [&] {
            // While File is open, its title is drawn with the highlight background and highlight
            // text.
            EXPECT_EQ(screen_pixel(owner_, corner), highlight);
            EXPECT_TRUE(inked(title, user().GetSysColor(COLOR_HIGHLIGHTTEXT)));
        },
        [&] { input().press_key(VK_ESCAPE); },
        [&] { input().press_key(VK_ESCAPE); },
    });
    // After the two Escapes, the title is drawn in the bar colour again.
    EXPECT_EQ(screen_pixel(owner_, corner), menu);
}

TEST_F(MenuTest, TheDropDownShowsChecksGreyItemsSeparatorsAndTheLitRow) {
    const COLORREF text = user().GetSysColor(COLOR_MENUTEXT);
    const COLORREF grey = user().GetSysColor(COLOR_GRAYTEXT);
    const COLORREF highlight = user().GetSysColor(COLOR_HIGHLIGHT);
    auto count = [&](HWND hwnd, const RECT& rect, COLORREF ink) {
        int found = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                found += screen_pixel(hwnd, POINT{x, y}) == ink;
        }
        return found;
    };
    auto row = [&](UINT position) {
        RECT rect;
        user().GetMenuItemRect(owner_, file_, position, rect);
        return rect;
    };
    // Alt+F opens File with its first row, Open, lit.
    input().inject(down('F', true));
    run_steps({
        [&] {
            const HWND hwnd = drop_down();
            // An ASSERT inside a step ends only that step, and the Escapes that follow still close
            // the menu.
            ASSERT_NE(hwnd, owner_);
            EXPECT_EQ(screen_pixel(hwnd, POINT{row(0).left + 1, row(0).top + 1}), highlight);
            // Grey Save has no pixel in menu text colour, only grey ones.
            EXPECT_EQ(count(hwnd, row(2), text), 0);  // grey, not black
            EXPECT_GT(count(hwnd, row(2), grey), 0);
            const RECT separator = row(1);
            const int middle = (separator.top + separator.bottom) / 2;
            // The separator is a line across the full width of its row, drawn in its middle pixel
            // row.
            EXPECT_EQ(count(hwnd, RECT{separator.left, middle, separator.right, middle + 1}, text),
                      separator.right - separator.left);
            // The check mark of the last item, left of its text.
            RECT check = row(3);
            check.right = check.left + 14;
            // More than 6 text-colour pixels in the 14-pixel strip at the left of Exit stand for
            // its check mark.
            EXPECT_GT(count(hwnd, check, text), 6);
            RECT no_check = row(0);
            no_check.right = no_check.left + 14;
            // The lit Open row, which is not checked, has no highlight-text ink in the same strip.
            EXPECT_EQ(count(hwnd, no_check, user().GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
        },
        [&] { input().press_key(VK_ESCAPE); },
        [&] { input().press_key(VK_ESCAPE); },
    });
}

}  // namespace
}  // namespace platform
