// Buttons and statics: clicks and Space, checks, the colours asked of the parent, and
// a few pixels of their look.
#include "control_fixture.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

// Colours compared against pixels read back from the controls.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, PushButtonClickedByMouseAndBySpace) {
    const HWND button = make("Button", "&OK", WS_TABSTOP | BS_PUSHBUTTON, {10, 10, 90, 40}, 7);
    // The mouse click moves focus to the button, which is why the following Space press clicks it
    // again.
    click(button, {40, 15});
    EXPECT_EQ(user().GetFocus(), button);
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{{7, BN_CLICKED}}));
    press(VK_SPACE, ' ');
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{{7, BN_CLICKED}}));
    // Released outside: no click.
    POINT inside{40, 15};
    // The injected events carry screen positions, so the client point is converted first.
    user().ClientToScreen(button, inside);
    input().inject(InputEvent{InputEvent::Kind::ButtonDown, HWND{}, inside, 0, 1});
    // 200 pixels right is well past the 80-pixel-wide button, so the release happens outside it.
    input().inject(
        InputEvent{InputEvent::Kind::MouseMove, HWND{}, {inside.x + 200, inside.y}, 0, 1});
    input().inject(
        InputEvent{InputEvent::Kind::ButtonUp, HWND{}, {inside.x + 200, inside.y}, 0, 1});
    // Delivers the injected events before checking for notifications.
    pump();
    EXPECT_TRUE(take_notifications().empty());
}

TEST_F(ButtonTest, CheckBoxTogglesAndRadioButtonWaitsForItsOwner) {
    const HWND check = make("BUTTON", "Check", BS_AUTOCHECKBOX, {10, 10, 120, 30}, 1);
    const HWND radio = make("button", "Radio", BS_RADIOBUTTON, {10, 40, 120, 60}, 2);
    // The auto check box flips on each click. The plain radio button stays unchecked until
    // BM_SETCHECK, yet still notifies; BM_SETCHECK itself sends nothing.
    click(check, {5, 10});
    EXPECT_EQ(user().SendMessage(check, BM_GETCHECK, 0, 0), 1);
    click(check, {5, 10});
    EXPECT_EQ(user().SendMessage(check, BM_GETCHECK, 0, 0), 0);
    click(radio, {5, 10});
    EXPECT_EQ(user().SendMessage(radio, BM_GETCHECK, 0, 0), 0);
    user().SendMessage(radio, BM_SETCHECK, 1, 0);
    EXPECT_EQ(user().SendMessage(radio, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(take_notifications(),
              (std::vector<Notification>{{1, BN_CLICKED}, {1, BN_CLICKED}, {2, BN_CLICKED}}));
}

TEST_F(ButtonTest, LookOfButtonsAndCheckBoxes) {
    const HWND push = make("Button", "Go", BS_PUSHBUTTON, {10, 10, 90, 40});
    const HWND def = make("Button", "Go", BS_DEFPUSHBUTTON, {100, 10, 180, 40});
    const HWND check = make("Button", "", BS_AUTOCHECKBOX, {10, 50, 60, 70});
    // Outline, white bevel, grey face; the default button's outline is two pixels.
    EXPECT_EQ(pixel(push, 0, 15), kBlack);
    EXPECT_EQ(pixel(push, 1, 15), kWhite);
    EXPECT_EQ(pixel(push, 4, 4), user().GetSysColor(COLOR_BTNFACE));
    // Column 78 of the 80-pixel client area lies in the shadow inside the right outline.
    EXPECT_EQ(pixel(push, 78, 15), user().GetSysColor(COLOR_BTNSHADOW));
    // The default button's outline covers columns 0 and 1, so its white bevel starts at 2.
    EXPECT_EQ(pixel(def, 1, 15), kBlack);
    EXPECT_EQ(pixel(def, 2, 15), kWhite);
    // The check box: white inside its frame, an X when checked.
    const int top = (20 - 12) / 2;
    EXPECT_EQ(pixel(check, 0, top), kBlack);
    EXPECT_EQ(pixel(check, 3, top + 3), kWhite);
    user().SendMessage(check, BM_SETCHECK, 1, 0);
    // Columns 3 and 8 mirror each other across the 12-pixel box and lie on the two strokes of the
    // X; column 5 lies between them.
    EXPECT_EQ(pixel(check, 3, top + 3), kBlack);
    EXPECT_EQ(pixel(check, 8, top + 3), kBlack);
    EXPECT_EQ(pixel(check, 5, top + 3), kWhite);
}

TEST_F(ButtonTest, ControlsAskTheirParentForColoursBeforePainting) {
    // With a red parent brush, background pixels right of each control's text come out red. This
    // shows the control painted with what its parent returned.
    parent_brush_ = user().gdi().CreateSolidBrush(RGB(255, 0, 0));
    const HWND check = make("Button", "x", BS_AUTOCHECKBOX, {10, 10, 120, 30});
    const HWND text = make("Static", "x", SS_LEFT, {10, 40, 120, 60});
    EXPECT_EQ(pixel(check, 105, 2), RGB(255, 0, 0));
    EXPECT_EQ(pixel(text, 100, 2), RGB(255, 0, 0));
    EXPECT_NE(std::find(ctlcolor_kinds_.begin(), ctlcolor_kinds_.end(), CTLCOLOR_BTN),
              ctlcolor_kinds_.end());
    EXPECT_NE(std::find(ctlcolor_kinds_.begin(), ctlcolor_kinds_.end(), CTLCOLOR_STATIC),
              ctlcolor_kinds_.end());
    // Deleted only after the pixels are read, since the controls paint with it.
    user().gdi().DeleteObject(parent_brush_);
}

TEST_F(ButtonTest, GroupBoxNeitherTakesFocusNorClicks) {
    // WS_TABSTOP is given, yet the group box must still refuse focus.
    const HWND group = make("Button", "Group", WS_TABSTOP | BS_GROUPBOX, {10, 10, 200, 100});
    click(group, {100, 50});
    EXPECT_NE(user().GetFocus(), group);
    EXPECT_TRUE(take_notifications().empty());
    // Row 60 is mid-height on the frame's left edge.
    EXPECT_EQ(pixel(group, 0, 60), kBlack);
}

struct StaticCase {
    std::uint32_t style;
    COLORREF centre;
    COLORREF edge;
};

// Names each parameter in gtest output by its style number.
void PrintTo(const StaticCase& c, std::ostream* os) {
    *os << "style " << c.style;
}

class StaticShapes : public ControlTest, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(StaticShapes, FillOrFrame) {
    const HWND shape = make("static", "", GetParam().style, {10, 10, 50, 50});
    EXPECT_EQ(pixel(shape, 20, 20), GetParam().centre);
    EXPECT_EQ(pixel(shape, 0, 20), GetParam().edge);
}

// Rect styles fill to the edge; frame styles leave a white centre inside a one-colour border.
INSTANTIATE_TEST_SUITE_P(Styles, StaticShapes,
                         ::testing::Values(StaticCase{SS_BLACKRECT, kBlack, kBlack},
                                           StaticCase{SS_GRAYRECT, RGB(128, 128, 128),
                                                      RGB(128, 128, 128)},
                                           StaticCase{SS_WHITERECT, kWhite, kWhite},
                                           StaticCase{SS_BLACKFRAME, kWhite, kBlack},
                                           StaticCase{SS_GRAYFRAME, kWhite, RGB(128, 128, 128)}),
                         kova::testing::CaseName());

TEST_F(ButtonTest, NewTextIsPaintedAndMnemonicUnderlined) {
    const HWND text = make("Static", "", SS_LEFT, {10, 10, 200, 40});
    // Still white before the text is set.
    EXPECT_EQ(pixel(text, 2, 14), kWhite);
    user().SetWindowText(text, "&Name");
    // The stored text keeps the ampersand; only the drawing strips it.
    EXPECT_EQ(user().GetWindowText(text), "&Name");
    TEXTMETRIC metrics;
    // Text metrics of a screen DC give the ascent used to find the baseline.
    const HDC hdc = user().GetDC(HWND{});
    user().gdi().GetTextMetrics(hdc, metrics);
    user().ReleaseDC(HWND{}, hdc);
    // The line under the N, one pixel below the baseline.
    EXPECT_EQ(pixel(text, 2, metrics.tmAscent + 1), kBlack);
}

// underlined indexes the shown text: "Save &as" shows "Save as" with the a at 5. A doubled
// ampersand is a literal one with no mnemonic, a trailing one stays as text, and mnemonic_key
// upper-cases the key or gives 0.
TEST(Mnemonics, MarkedKeyAndShownText) {
    EXPECT_EQ(parse_mnemonic("&File").text, "File");
    EXPECT_EQ(parse_mnemonic("&File").underlined, 0u);
    EXPECT_EQ(parse_mnemonic("Save &as").underlined, 5u);
    EXPECT_EQ(parse_mnemonic("A && B").text, "A & B");
    EXPECT_EQ(parse_mnemonic("A && B").underlined, std::string::npos);
    EXPECT_EQ(parse_mnemonic("end&").text, "end&");
    EXPECT_EQ(mnemonic_key("Save &as"), 'A');
    EXPECT_EQ(mnemonic_key("none"), 0);
}

}  // namespace
}  // namespace platform
