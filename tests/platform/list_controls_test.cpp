// List boxes and combo boxes: items sorted or in order, selection by message, key and
// click, the order of the notifications, scrolling, and the drop-down list.
#include "control_fixture.h"

namespace platform {
namespace {

// The list box style for these tests. LBS_NOTIFY makes the box send LBN_ notifications to its
// parent, so tests that check notifications depend on it. LBS_SORT is added per test where
// ordering matters.
constexpr std::uint32_t kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

class ListTest : public ControlTest {
  protected:
    // Sends each item in the order given. msg defaults to LB_ADDSTRING, and the combo box test
    // passes CB_ADDSTRING so the same helper fills both kinds of control. A sorted control places
    // each item by its own ordering, not by the order of the list.
    void add(HWND list, std::initializer_list<std::string_view> items, UINT msg = LB_ADDSTRING) {
        for (std::string_view item : items)
            user().SendTextMessage(list, msg, 0, 0, item);
    }
    // Reads the text at position through the out parameter of SendTextMessage. The combo box test
    // passes CB_GETLBTEXT in place of LB_GETTEXT.
    std::string item(HWND list, int position, UINT msg = LB_GETTEXT) {
        std::string text;
        user().SendTextMessage(list, msg, static_cast<WPARAM>(position), 0, {}, &text);
        return text;
    }
    // The height of one row. The click tests aim at the middle of row n with n * height + height /
    // 2, so they do not depend on the font in use.
    int row_height(HWND list) {
        return static_cast<int>(user().SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    }
};

TEST_F(ListTest, SortedAndUnsortedItems) {
    const HWND sorted = make("ListBox", "", kList | LBS_SORT, {10, 10, 150, 150});
    const HWND kept = make("ListBox", "", kList, {160, 10, 300, 150});
    // LB_ADDSTRING returns the index where the item landed. "pear" goes first at 0, "Apple" goes
    // before it at 0, and "fig" falls between them at 1.
    EXPECT_EQ(user().SendTextMessage(sorted, LB_ADDSTRING, 0, 0, "pear"), 0);
    EXPECT_EQ(user().SendTextMessage(sorted, LB_ADDSTRING, 0, 0, "Apple"), 0);
    EXPECT_EQ(user().SendTextMessage(sorted, LB_ADDSTRING, 0, 0, "fig"), 1);
    add(kept, {"pear", "Apple", "fig"});
    EXPECT_EQ(item(sorted, 0), "Apple");
    EXPECT_EQ(item(sorted, 2), "pear");
    EXPECT_EQ(item(kept, 0), "pear");
    // Index 3 is one past the last of the three items, so reading it fails with LB_ERR.
    EXPECT_EQ(user().SendTextMessage(kept, LB_GETTEXT, 3, 0, {}), LB_ERR);
    // LB_DELETESTRING answers with the number of items left: 3 - 1 = 2.
    EXPECT_EQ(user().SendMessage(kept, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(user().SendMessage(kept, LB_DELETESTRING, 5, 0), LB_ERR);
    EXPECT_EQ(user().SendMessage(kept, LB_GETCOUNT, 0, 0), 2);
    // LB_SETCURSEL returns the index it selected. An index out of range fails, and the next check
    // shows that the box is then left with no selection (-1).
    EXPECT_EQ(user().SendMessage(kept, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(user().SendMessage(kept, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(user().SendMessage(kept, LB_GETCURSEL, 0, 0), -1);
    user().SendMessage(kept, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(user().SendMessage(kept, LB_GETCOUNT, 0, 0), 0);
    // Selecting by message tells nothing.
    EXPECT_TRUE(take_notifications().empty());
}

TEST_F(ListTest, ClickFocusesThenSelectsAndDoubleClickFollows) {
    // The last argument is the control id that comes back in every notification below as 9.
    const HWND list = make("ListBox", "", kList, {10, 10, 150, 150}, 9);
    add(list, {"a", "b", "c"});
    const int height = row_height(list);
    // With rows h pixels high, y = h + h/2 is the middle of row 1 (item "b"). The first click on
    // an unfocused box reports focus before the selection change.
    click(list, {20, height + height / 2});
    EXPECT_EQ(user().SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(take_notifications(),
              (std::vector<Notification>{{9, LBN_SETFOCUS}, {9, LBN_SELCHANGE}}));
    // y = 2h + h/2 is row 2. A double click reports the selection change from its first press
    // before LBN_DBLCLK.
    double_click(list, {20, 2 * height + height / 2});
    EXPECT_EQ(user().SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(take_notifications(),
              (std::vector<Notification>{{9, LBN_SELCHANGE}, {9, LBN_DBLCLK}}));
    // Below the last item nothing changes.
    click(list, {20, 100});
    EXPECT_TRUE(take_notifications().empty());
}

TEST_F(ListTest, KeysMoveTheSelection) {
    const HWND list = make("ListBox", "", kList | LBS_SORT, {10, 10, 150, 150}, 3);
    add(list, {"apple", "banana", "blueberry", "cherry"});
    // Focusing first queues LBN_SETFOCUS, and take_notifications() discards it so that the final
    // count sees only selection changes.
    user().SetFocus(list);
    take_notifications();
    struct Step {
        WPARAM key;
        std::uint8_t ch;
        int selected;
    };
    // In sorted order the items are apple 0, banana 1, blueberry 2, cherry 3. Down from no
    // selection picks 0, then 1. End goes to 3, Up to 2, Home to 0. Typing 'b' finds the next item
    // starting with b after the current one: banana 1, then blueberry 2. 'c' then picks cherry 3.
    // Every step changes the selection, which gives the 8 notifications counted at the end.
    for (const Step& step :
         {Step{VK_DOWN, 0, 0}, Step{VK_DOWN, 0, 1}, Step{VK_END, 0, 3}, Step{VK_UP, 0, 2},
          Step{VK_HOME, 0, 0}, Step{0, 'b', 1}, Step{0, 'b', 2}, Step{0, 'c', 3}}) {
        // A zero key marks a typed character. The character goes in through type_character and is
        // followed by pump() so it is handled before the selection is read.
        if (step.key) {
            press(step.key);
        } else {
            user().type_character(step.ch);
            pump();
        }
        // The streamed key and character name the failing step in the message.
        EXPECT_EQ(user().SendMessage(list, LB_GETCURSEL, 0, 0), step.selected)
            << "key " << step.key << " char " << step.ch;
    }
    EXPECT_EQ(take_notifications().size(), 8u);
}

TEST_F(ListTest, ScrollBarAndTopIndex) {
    // The box is only 70 pixels tall and holds 20 single-letter items, so most rows lie below the
    // visible area and the scroll bar is needed.
    const HWND list = make("ListBox", "", kList, {10, 10, 150, 80});
    for (int i = 0; i < 20; ++i)
        add(list, {std::string(1, static_cast<char>('a' + i))});
    RECT client;
    user().GetClientRect(list, client);
    // A click three pixels in from the bottom-right corner of the client area is expected to
    // scroll down exactly one row, moving the top index from 0 to 1.
    click(list, {client.right - 3, client.bottom - 3});
    EXPECT_EQ(user().SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    // Selecting the last item scrolls it into view at the bottom. The top index becomes 20 minus
    // the number of whole rows that fit. If the client area were 64 high with 16-pixel rows, four
    // rows fit and the top index is 16.
    user().SendMessage(list, LB_SETCURSEL, 19, 0);
    const auto top = user().SendMessage(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_EQ(top, 20 - client.bottom / row_height(list));
    // The selected row is drawn highlighted.
    EXPECT_EQ(pixel(list, 5, (19 - static_cast<int>(top)) * row_height(list) + 1),
              user().GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListTest, ComboBoxDropsChoosesAndCloses) {
    // The window is asked for 140 pixels of height (10 to 150), but closed it shows only its top
    // part. Its id 4 comes back in the notifications.
    const HWND combo =
        make("ComboBox", "", WS_TABSTOP | CBS_DROPDOWN | CBS_SORT, {10, 10, 150, 150}, 4);
    add(combo, {"two", "one", "three"}, CB_ADDSTRING);
    // Sorted, the items read one, three, two.
    EXPECT_EQ(item(combo, 0, CB_GETLBTEXT), "one");
    RECT closed;
    user().GetWindowRect(combo, closed);
    EXPECT_LT(closed.bottom - closed.top, 140);
    // Index 2 is "two", which the edit part then shows. As with the list box, selecting by message
    // sends no notification.
    user().SendMessage(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(user().GetWindowText(combo), "two");
    EXPECT_TRUE(take_notifications().empty());

    RECT client;
    user().GetClientRect(combo, client);
    // A click at the right edge, halfway down the closed client area, opens the list. The window
    // then takes its full 140 pixels.
    click(combo, {client.right - 3, client.bottom / 2});
    RECT dropped;
    user().GetWindowRect(combo, dropped);
    EXPECT_EQ(dropped.bottom - dropped.top, 140);
    const int height = row_height(combo);
    // The list's rows start just below the closed client area, one pixel lower. This aims at the
    // middle of row 1, "three".
    click(combo, {20, client.bottom + 1 + height + height / 2});
    EXPECT_EQ(user().SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(user().GetWindowText(combo), "three");
    // The click that opened the list also gave focus, so the order is focus, drop-down, then the
    // choice.
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{
                                        {4, CBN_SETFOCUS}, {4, CBN_DROPDOWN}, {4, CBN_SELCHANGE}}));
    user().GetWindowRect(combo, dropped);
    // Choosing an item closes the list, and the window returns to its closed height.
    EXPECT_EQ(dropped.bottom - dropped.top, closed.bottom - closed.top);
}

}  // namespace
}  // namespace platform
