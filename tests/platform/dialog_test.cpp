// Dialogs built from templates in dialog units, modal and modeless; the dialog keys; and
// window and DC handles that stay 16-bit however many controls come and go.
#include "control_fixture.h"

namespace platform {
namespace {

// A 200 x 100 dialog-unit form: a label, a single-line edit 111, a multi-line edit 112, a disabled
// button 13, a default OK and Cancel. The label has no WS_TABSTOP and button 13 is disabled, so
// Tab goes 111, 112, OK, Cancel and round again.
DialogTemplate form() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 100;
    dialog.caption = "Form";
    dialog.items = {
        {"Static", "&Name:", 110, 4, 4, 40, 10, SS_LEFT},
        {"Edit", "", 111, 50, 4, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {"Edit", "", 112, 50, 20, 100, 40, WS_BORDER | WS_TABSTOP | ES_MULTILINE},
        {"Button", "Off", 13, 4, 70, 40, 14, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON},
        {"Button", "OK", IDOK, 50, 70, 40, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"Button", "Cancel", IDCANCEL, 100, 70, 40, 14, WS_TABSTOP | BS_PUSHBUTTON},
    };
    return dialog;
}

class DialogTest : public ControlTest {
  protected:
    // Registered under "FORM"; the tests below open it as "form" and "Form" too, so names are
    // matched without regard to case.
    DialogTest() { user().register_dialog_template("FORM", form()); }

    // Runs the dialog with keys typed once it is up: the ids of its WM_COMMANDs and
    // the dialog's result.
    struct Run {
        std::vector<int> commands;
        int result = 0;
    };
    // The keys are injected during WM_INITDIALOG and so are handled only once the dialog's loop
    // runs, after focus is set. Only ids below 100 are recorded, which leaves out the two edits'
    // notifications (ids 111 and 112). The command equal to end_on ends the dialog with 42, so a
    // result of 42 shows the dialog was ended by that command.
    Run run(const std::vector<std::pair<WPARAM, std::uint8_t>>& keys, int end_on) {
        Run outcome;
        outcome.result =
            user().DialogBox("form", parent_, [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
                if (msg == WM_INITDIALOG) {
                    for (auto [key, ch] : keys)
                        input().press_key(key, ch);
                    // TRUE lets the dialog give the focus to its first tab stop.
                    return TRUE;
                }
                if (msg == WM_COMMAND && wParam < 100) {
                    outcome.commands.push_back(wParam);
                    if (static_cast<int>(wParam) == end_on) user().EndDialog(dialog, 42);
                    return TRUE;
                }
                return FALSE;
            });
        return outcome;
    }
};

TEST_F(DialogTest, ControlsPlacedInDialogUnits) {
    // Dialog units are quarters of base.x across and eighths of base.y down; with base.x = 8, x 50
    // becomes 50 * 8 / 4 = 100 pixels.
    const POINT base = user().dialog_base_units();
    HWND seen_edit;
    RECT edit_rect{};
    int focus_id = 0;
    user().DialogBox("Form", parent_, [&](HWND dialog, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG) {
            seen_edit = user().GetDlgItem(dialog, 111);
            user().GetWindowRect(seen_edit, edit_rect);
            // GetWindowRect gives screen coordinates, so the corner is taken back into the
            // dialog's client area before the check.
            POINT origin{edit_rect.left, edit_rect.top};
            user().ScreenToClient(dialog, origin);
            EXPECT_EQ(origin.x, 50 * base.x / 4);
            EXPECT_EQ(origin.y, 4 * base.y / 8);
            RECT client;
            user().GetClientRect(dialog, client);
            EXPECT_EQ(client.right, 200 * base.x / 4);
            EXPECT_EQ(user().GetWindowText(dialog), "Form");
            // Posted, not sent, so focus and visibility are read after WM_INITDIALOG has returned
            // and the dialog is shown.
            user().PostMessage(dialog, WM_USER, 0, 0);
            return TRUE;
        }
        if (msg == WM_USER) {
            focus_id = user().GetDlgCtrlID(user().GetFocus());
            EXPECT_TRUE(user().IsWindowVisible(dialog));
            user().EndDialog(dialog, 1);
        }
        return FALSE;
    });
    EXPECT_TRUE(seen_edit);
    EXPECT_EQ(edit_rect.right - edit_rect.left, 100 * base.x / 4);
    // The first tab stop has the focus once the dialog is up.
    EXPECT_EQ(focus_id, 111);
}

struct KeyCase {
    std::string name;
    std::vector<std::pair<WPARAM, std::uint8_t>> keys;
    std::vector<int> commands;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, GiveTheRightCommand) {
    // The last expected command is the one that ends the dialog.
    const Run outcome = run(GetParam().keys, GetParam().commands.back());
    EXPECT_EQ(outcome.commands, GetParam().commands);
    EXPECT_EQ(outcome.result, 42);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    ::testing::Values(
        // In the single-line edit Enter is OK, Esc Cancel.
        KeyCase{"EnterInEdit", {{VK_RETURN, '\r'}}, {IDOK}},
        KeyCase{"EscInEdit", {{VK_ESCAPE, 27}}, {IDCANCEL}},
        // Tab to the multi-line edit: Enter is a new line there; then on to OK past
        // the disabled button.
        KeyCase{"EnterInMultiLineThenTabToOk",
                {{VK_TAB, '\t'}, {VK_RETURN, '\r'}, {VK_TAB, '\t'}, {VK_SPACE, ' '}},
                {IDOK}},
        // Enter on the focused Cancel button clicks it, not the default button.
        KeyCase{"EnterOnFocusedButton",
                {{VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_RETURN, '\r'}},
                {IDCANCEL}},
        // Tab past the last stop wraps to the first edit: Enter there is OK again.
        KeyCase{"TabWraps",
                {{VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_TAB, '\t'}, {VK_RETURN, '\r'}},
                {IDOK}}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(DialogTest, ShiftTabGoesBackwards) {
    int focused = 0;
    user().DialogBox("FORM", parent_, [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_INITDIALOG) {
            // Shift is held around the Tab; from the first stop, edit 111, going back wraps round
            // to the last stop, Cancel. The Escape after it brings the IDCANCEL in which the focus
            // is read.
            input().inject(InputEvent{InputEvent::Kind::KeyDown, HWND{}, {}, VK_SHIFT, 1});
            input().press_key(VK_TAB, '\t');
            input().inject(InputEvent{InputEvent::Kind::KeyUp, HWND{}, {}, VK_SHIFT, 1});
            input().press_key(VK_ESCAPE, 27);
            return TRUE;
        }
        if (msg == WM_COMMAND && wParam == IDCANCEL) {
            focused = user().GetDlgCtrlID(user().GetFocus());
            user().EndDialog(dialog, 0);
        }
        return FALSE;
    });
    EXPECT_EQ(focused, IDCANCEL);
}

TEST_F(DialogTest, TypedTextReachesTheFocusedEdit) {
    std::string typed;
    user().DialogBox("FORM", parent_, [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_INITDIALOG) {
            // The characters go to the focused edit 111; the '\r' there acts as Enter, so OK comes
            // before the text is read.
            for (char ch : std::string("Ann\r"))
                user().type_character(static_cast<std::uint8_t>(ch));
            return TRUE;
        }
        if (msg == WM_COMMAND && wParam == IDOK) {
            typed = user().GetWindowText(user().GetDlgItem(dialog, 111));
            user().EndDialog(dialog, 1);
        }
        return FALSE;
    });
    EXPECT_EQ(typed, "Ann");
}

TEST_F(DialogTest, ModelessDialogIsShownAfterInitAndEndsAtOnce) {
    // Starts true so the check fails if WM_INITDIALOG never comes.
    bool visible_at_init = true;
    const HWND dialog =
        user().CreateDialog("FORM", parent_, [&](HWND hwnd, UINT msg, WPARAM, LPARAM) {
            if (msg == WM_INITDIALOG) visible_at_init = user().IsWindowVisible(hwnd) != 0;
            return FALSE;
        });
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(visible_at_init);
    EXPECT_TRUE(user().IsWindowVisible(dialog));
    EXPECT_TRUE(user().GetDlgItem(dialog, IDOK));
    // A modeless dialog leaves its parent enabled, and EndDialog destroys it at once rather than
    // when a loop ends.
    EXPECT_TRUE(user().IsWindowEnabled(parent_));
    user().EndDialog(dialog, 1);
    EXPECT_FALSE(user().IsWindow(dialog));
}

// A dialog is built from the template registered under its name when it is made, in any
// case; without one it is an empty frame named after it.
TEST_F(DialogTest, TakesTheTemplateRegisteredUnderItsNameNow) {
    // Each call makes a dialog and destroys it again, so every check looks the name up afresh.
    const auto caption_of = [this](std::string_view name) {
        const HWND dialog =
            user().CreateDialog(name, parent_, [](HWND, UINT, WPARAM, LPARAM) { return FALSE; });
        const std::string caption = user().GetWindowText(dialog);
        user().DestroyWindow(dialog);
        return caption;
    };
    // With no template the caption is the name as given; asking twice shows the first frame did
    // not become a template for the name.
    EXPECT_EQ(caption_of("LATER"), "LATER");
    EXPECT_EQ(caption_of("LATER"), "LATER");
    DialogTemplate later = form();
    later.caption = "Later";
    user().register_dialog_template("Later", later);
    EXPECT_EQ(caption_of("LATER"), "Later");
    later.caption = "Again";
    // Registering under "later" replaces the template registered under "Later", since the names
    // differ only in case.
    user().register_dialog_template("later", later);
    EXPECT_EQ(caption_of("LATER"), "Again");
    EXPECT_EQ(caption_of("Form"), "Form");
    EXPECT_EQ(caption_of("later"), "Again");
}

TEST_F(DialogTest, ThousandsOfControlsKeepHandlesSixteenBit) {
    const HWND first = make("Button", "x", BS_PUSHBUTTON, {0, 0, 10, 10});
    user().DestroyWindow(first);
    std::uint32_t highest = 0;
    for (int i = 0; i < 70000; ++i) {
        const HWND button = user().CreateWindow("Button", "x", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10,
                                                10, parent_, 1300 + i % 99);
        ASSERT_TRUE(button);
        highest = std::max<std::uint32_t>(highest, button.value);
        // A DC is taken and released on each pass, so DC handles go through the same many
        // creations as window handles.
        const HDC hdc = user().GetDC(button);
        ASSERT_TRUE(hdc);
        user().ReleaseDC(button, hdc);
        // Each button is destroyed before the next is made, so at most one exists at a time; 70000
        // passes are more than 16 bits can number, which only works if freed numbers are handed
        // out again.
        user().DestroyWindow(button);
    }
    // Handles are 16-bit: the numbers came round again.
    EXPECT_GT(highest, 60000u);
}

}  // namespace
}  // namespace platform
