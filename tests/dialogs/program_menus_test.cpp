// Menus a program builds: ids past separators, bar commands, states, renames and deletes,
// and how choices reach the handlers.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace platform;

// Menu 1 has a separator between its items, menu 2 is a command in the bar; the handler
// of 102 counts in int@0. The program then waits for events for ever.
constexpr const char* kMenus = R"(
    .variables 4
    10 OP_GOTO main
    handler:
    20 OP_LET int@0 [int@0 1 +] | OP_RETURN 0
    main:
    30 OP_MENU [1] ["&File" "&Open" "|" "E&xit"]
    40 OP_MENU [2] ["&Go"]
    50 OP_MENU [12] ["Lost" "Item"]
    60 OP_ON_MENU [1] {handler} {0}
    again:
    70 OP_WAIT_EVENT | OP_GOTO again
)";

class ProgramMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session_.start_image(assemble_or_fail(kMenus)));
        wait();
    }
    void wait() {
        while (!session_.rt().events.WaitingForEvent)
            ASSERT_TRUE(session_.pump_one());
    }
    void choose(WPARAM id) {
        session_.user().PostMessage(main(), WM_COMMAND, id, 0);
        // The wait ends, the handler runs, and the program waits again.
        while (session_.pump_one()) {
        }
        ASSERT_TRUE(session_.rt().events.WaitingForEvent);
    }
    HWND main() { return session_.rt().host.MainWindow; }
    HMENU bar() { return session_.user().GetMenu(main()); }
    int count() {
        return static_cast<std::int16_t>(session_.rt().program.VariableBlock.at(0) |
                                         session_.rt().program.VariableBlock.at(1) << 8);
    }

    Session session_;
};

TEST_F(ProgramMenus, IdsSkipSeparatorsAndAMenuWithoutItemsIsABarCommand) {
    WindowManager& user = session_.user();
    ASSERT_EQ(user.GetMenuItemCount(bar()), 2);  // the placeholder went; menu 12 was not added
    const HMENU file = user.GetSubMenu(bar(), 0);
    EXPECT_EQ(user.GetMenuString(bar(), 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(user.GetMenuItemID(file, 0), 102u);
    EXPECT_EQ(user.GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(user.GetMenuItemID(file, 2), 103u);
    EXPECT_EQ(user.GetMenuItemID(bar(), 1), 202u);
    EXPECT_TRUE(session_.rt().menus.MenusDefined);
}

TEST_F(ProgramMenus, AChoiceWithoutASubroutineLeavesTheNextChoiceFree) {
    choose(103);  // entry 0: no subroutine
    EXPECT_EQ(session_.rt().events.EventInProgress, 0);
    choose(102);
    EXPECT_EQ(count(), 1);
    choose(202);
    choose(102);
    EXPECT_EQ(count(), 2);
}

struct StateCase {
    double action;
    UINT state;  // MF_ bits of the first item afterwards
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "action " << c.action << " state " << c.state;
}

class ItemStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(ItemStates, ActOnTheItemNamedByMAndK) {
    const std::string action = std::to_string(GetParam().action);
    Session run;
    ASSERT_TRUE(run.start_image(assemble_or_fail(std::string(R"(
        10 OP_MENU [1] ["&File" "&Open" "E&xit"]
        20 OP_MENU_ITEM_STATE [1 2 )") + action + R"(#]
        30 OP_WAIT_EVENT
    )")));
    while (!run.rt().events.WaitingForEvent)
        ASSERT_TRUE(run.pump_one());
    const HMENU menus = run.user().GetMenu(run.rt().host.MainWindow);
    EXPECT_EQ(run.user().GetMenuState(menus, 102, MF_BYCOMMAND) & MF_STATE_BITS, GetParam().state);
    EXPECT_EQ(run.user().GetMenuState(menus, 103, MF_BYCOMMAND) & MF_STATE_BITS, 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, ItemStates,
                         ::testing::Values(StateCase{0, 0}, StateCase{1, MF_CHECKED},
                                           StateCase{2, MF_GRAYED}, StateCase{3, 0},
                                           StateCase{4, MF_DISABLED}, StateCase{5, 0},
                                           StateCase{1.9, 0}),
                         CaseName());

TEST(ProgramMenuFunctions, RenameDeleteAndRemoveGiveTheirResults) {
    Session session;
    // int@0: rename 102, rename 999; int@2: delete 103, delete again; int@4: remove menu 2.
    EXPECT_EQ(session.run_source(R"(
        .variables 8
        10 OP_MENU [1] ["&File" "&Open" "E&xit"] | OP_MENU [2] ["&Edit" "&Copy"]
        20 OP_LET int@0 [1 2 "&New" FN_MENU_ITEM_TEXT 10 * 9 9 "x" FN_MENU_ITEM_TEXT +]
        30 OP_LET int@2 [1 3 FN_MENU_ITEM_DELETE 10 * 1 3 FN_MENU_ITEM_DELETE +]
        40 OP_LET int@4 [2 FN_MENU_REMOVE]
        50 OP_ERROR [int@0 1000 * int@2 100 * + int@4 +]
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(50, 10000 + 1000 - 1));
    const HMENU bar = session.user().GetMenu(session.rt().host.MainWindow);
    EXPECT_EQ(session.user().GetMenuItemCount(bar), 1);
    EXPECT_EQ(session.user().GetMenuString(bar, 102, MF_BYCOMMAND), "&New");
}

}  // namespace
}  // namespace kova::testing
