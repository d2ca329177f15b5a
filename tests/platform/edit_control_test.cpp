// The edit control: typing and its notifications, caret keys and selection, undo, lines
// of multi-line text, and the text block that programs take and give.
#include "control_fixture.h"

namespace platform {
namespace {

// Single-line edit that scrolls sideways instead of wrapping.
constexpr std::uint32_t kSingle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Multi-line edit without scrolling, so long lines wrap.
constexpr std::uint32_t kWrapped = WS_BORDER | ES_MULTILINE;
// Multi-line edit that scrolls both ways, so lines never wrap.
constexpr std::uint32_t kScrolled =
    WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

class EditTest : public ControlTest {
  protected:
    std::string text(HWND edit) { return user().GetWindowText(edit); }
    // EM_GETSEL packs the selection start in the low word and the end in the high word.
    std::pair<int, int> selection(HWND edit) {
        const auto sel = static_cast<std::uint32_t>(user().SendMessage(edit, EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }
};

// Control id 5; each typed character yields EN_UPDATE then EN_CHANGE, after the EN_SETFOCUS from
// taking the focus.
TEST_F(EditTest, TypingNotifiesUpdateThenChange) {
    const HWND edit = make("Edit", "", kSingle, {10, 10, 200, 34}, 5);
    user().SetFocus(edit);
    type("ab");
    EXPECT_EQ(text(edit), "ab");
    EXPECT_EQ(user().GetWindowTextLength(edit), 2);
    EXPECT_EQ(
        take_notifications(),
        (std::vector<Notification>{
            {5, EN_SETFOCUS}, {5, EN_UPDATE}, {5, EN_CHANGE}, {5, EN_UPDATE}, {5, EN_CHANGE}}));
    user().SetFocus(parent_);
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{{5, EN_KILLFOCUS}}));
}

// End puts the caret at 11, the left arrow sent straight as WM_KEYDOWN moves it to 10, and Home
// with Shift held selects 0 to 10; typing J replaces that selection, leaving "Jd".
TEST_F(EditTest, CaretKeysSelectionBackspaceDeleteAndUndo) {
    const HWND edit = make("Edit", "hello world", kSingle, {10, 10, 200, 34});
    user().SetFocus(edit);
    press(VK_END);
    EXPECT_EQ(selection(edit), (std::pair{11, 11}));
    user().SendMessage(edit, WM_KEYDOWN, VK_LEFT, 0);
    // Shift goes through the input queue so the key state is held while Home is pressed; the pump
    // delivers the release.
    input().inject(InputEvent{InputEvent::Kind::KeyDown, HWND{}, {}, VK_SHIFT, 1});
    press(VK_HOME);
    input().inject(InputEvent{InputEvent::Kind::KeyUp, HWND{}, {}, VK_SHIFT, 1});
    pump();
    EXPECT_EQ(selection(edit), (std::pair{0, 10}));
    type("J");
    EXPECT_EQ(text(edit), "Jd");
    type("\b");
    EXPECT_EQ(text(edit), "d");
    press(VK_HOME);
    press(VK_DELETE);
    EXPECT_EQ(text(edit), "");
    EXPECT_EQ(user().SendMessage(edit, EM_CANUNDO, 0, 0), 1);
    EXPECT_EQ(user().SendMessage(edit, EM_UNDO, 0, 0), 1);
    EXPECT_EQ(text(edit), "d");
    // Undoing the undo does it again.
    user().SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(text(edit), "");
}

TEST_F(EditTest, SelectReplaceAndSetText) {
    const HWND single = make("Edit", "", kSingle, {10, 10, 200, 34}, 1);
    const HWND multi = make("Edit", "", kWrapped, {10, 40, 200, 140}, 2);
    user().SetWindowText(single, "abcdef");
    user().SetWindowText(multi, "abc");
    // Set text tells about the change for a single line only.
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{{1, EN_UPDATE}, {1, EN_CHANGE}}));
    // EM_SETSEL takes the start in the low word and the end in the high word of lParam.
    user().SendMessage(single, EM_SETSEL, 0, MAKELPARAM(1, 3));
    user().SendTextMessage(single, EM_REPLACESEL, 0, 0, "XYZ");
    EXPECT_EQ(text(single), "aXYZdef");
    // The caret lands after the inserted text: 1 plus the three letters.
    EXPECT_EQ(selection(single), (std::pair{4, 4}));
    user().SendMessage(single, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    // An end past the text is cut to the text length, 7.
    EXPECT_EQ(selection(single), (std::pair{0, 7}));
}

TEST_F(EditTest, LinesOfMultiLineText) {
    const HWND edit = make("Edit", "", kScrolled, {10, 10, 200, 100});
    user().SetFocus(edit);
    // Each typed CR is stored as CR LF, as the next check shows.
    type("one\rtwo2\rthree");
    EXPECT_EQ(text(edit), "one\r\ntwo2\r\nthree");
    EXPECT_EQ(user().SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(user().SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(user().SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
    // A line of -1 means the caret's line; the caret is on "three", which starts at 5 + 6 = 11.
    EXPECT_EQ(user().SendMessage(edit, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 11);
    // EM_LINELENGTH takes a character index: 6 lies in "two2", so 4.
    EXPECT_EQ(user().SendMessage(edit, EM_LINELENGTH, 6, 0), 4);
    EXPECT_EQ(user().SendMessage(edit, EM_LINEFROMCHAR, 12, 0), 2);
    std::string line;
    // The result is the number of characters copied; a limit of 3 cuts "three" to "thr".
    EXPECT_EQ(user().SendTextMessage(edit, EM_GETLINE, 1, 255, {}, &line), 4);
    EXPECT_EQ(line, "two2");
    EXPECT_EQ(user().SendTextMessage(edit, EM_GETLINE, 2, 3, {}, &line), 3);
    EXPECT_EQ(line, "thr");
    // Up moves from the last line to "two2" and Home to its start at 5, where "<" goes in.
    press(VK_UP);
    press(VK_HOME);
    type("<");
    EXPECT_EQ(text(edit), "one\r\n<two2\r\nthree");
}

// At 100 pixels wide the wrapped edit needs several lines, while the auto-scrolling one keeps the
// text on one.
TEST_F(EditTest, WrappedTextBreaksAtBlanksScrolledTextDoesNot) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta";
    const HWND wrapped = make("Edit", words, kWrapped, {10, 10, 110, 200});
    const HWND scrolled = make("Edit", words, kScrolled, {120, 10, 220, 200});
    const auto lines = user().SendMessage(wrapped, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 2);
    EXPECT_EQ(user().SendMessage(scrolled, EM_GETLINECOUNT, 0, 0), 1);
    // Every wrapped line after the first starts a word.
    for (WPARAM line = 1; line < static_cast<WPARAM>(lines); ++line) {
        const auto start = user().SendMessage(wrapped, EM_LINEINDEX, line, 0);
        // The character before each line start must be a blank, so no word is split.
        EXPECT_EQ(words[static_cast<std::size_t>(start) - 1], ' ') << "line " << line;
    }
}

// EM_GETHANDLE gives the control's own local block, which holds the text and a terminating zero.
TEST_F(EditTest, TextBlockTakenAndGiven) {
    LocalMemory& local = platform_->local();
    const std::size_t before = local.blocks_in_use();
    const HWND edit = make("Edit", "first", kSingle, {10, 10, 200, 34});
    const auto own = static_cast<HLOCAL>(user().SendMessage(edit, EM_GETHANDLE, 0, 0));
    ASSERT_NE(own, 0);
    const std::vector<std::uint8_t>* bytes = local.bytes(own);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("first\0", 6));

    // A block of the program's: the control edits it in place.
    const HLOCAL given = local.LocalAlloc(4);
    *local.bytes(given) = {'x', 'y', 0, 0};
    // The control grows and edits the given block in place, as the "xyz" check shows.
    user().SendMessage(edit, EM_SETHANDLE, given, 0);
    EXPECT_EQ(text(edit), "xy");
    user().SetFocus(edit);
    press(VK_END);
    type("z");
    EXPECT_EQ(std::string(local.bytes(given)->begin(), local.bytes(given)->end()),
              std::string("xyz\0", 4));
    // The old block stays with whoever took it; the control frees the one it holds.
    local.LocalFree(own);
    user().DestroyWindow(edit);
    EXPECT_EQ(local.blocks_in_use(), before);
}

TEST_F(EditTest, DetachedEditIsEmptyAndFreesNothing) {
    const HWND edit = make("Edit", "abc", kSingle, {10, 10, 200, 34});
    const auto own = static_cast<HLOCAL>(user().SendMessage(edit, EM_GETHANDLE, 0, 0));
    // Detaching with 0 empties the control; its old block is not freed on destroy, so it can still
    // be looked up.
    user().SendMessage(edit, EM_SETHANDLE, 0, 0);
    EXPECT_EQ(text(edit), "");
    EXPECT_EQ(user().GetWindowTextLength(edit), 0);
    user().DestroyWindow(edit);
    EXPECT_NE(platform_->local().bytes(own), nullptr);
}

TEST_F(EditTest, PasswordCharactersHideTheText) {
    const HWND plain = make("Edit", "iiii", kSingle, {10, 10, 200, 34});
    const HWND hidden = make("Edit", "iiii", kSingle | ES_PASSWORD, {10, 40, 200, 64});
    user().SendMessage(hidden, EM_SETPASSWORDCHAR, 'W', 0);
    EXPECT_EQ(text(hidden), "iiii");
    // W is wider than i: the hidden text reaches further right.
    auto ink_right = [&](HWND edit) {
        int right = 0;
        for (int x = 0; x < 150; ++x) {
            for (int y = 0; y < 22; ++y) {
                if (pixel(edit, x, y) == RGB(0, 0, 0)) right = x;
            }
        }
        return right;
    };
    EXPECT_GT(ink_right(hidden), ink_right(plain));
}

TEST_F(EditTest, ClickPlacesTheCaretAndDoubleClickSelectsAWord) {
    const HWND edit = make("Edit", "one two", kSingle, {10, 10, 300, 34});
    // The click also moves the focus to the edit.
    click(edit, {1, 10});
    EXPECT_EQ(user().GetFocus(), edit);
    EXPECT_EQ(selection(edit), (std::pair{0, 0}));
    // A double click past the end of the text selects the last word, 4 to 7; a single click there
    // collapses the selection to the end.
    double_click(edit, {250, 10});
    EXPECT_EQ(selection(edit), (std::pair{4, 7}));
    click(edit, {250, 10});
    EXPECT_EQ(selection(edit), (std::pair{7, 7}));
}

}  // namespace
}  // namespace platform
