// The text screen's scrolling and colours, seen in the TextBuffer and in the pixels of
// the main window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/runtime.h"
#include "screen/text_screen.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using platform::COLORREF;

// Rows count from 1 and trailing blanks are cut; an all-blank row gives an empty string because
// npos + 1 wraps to 0.
std::string row_of(const TextScreenState& screen, int row) {
    const auto* cells = screen.TextBuffer.data() + kTextColumns * (row - 1);
    std::string text(cells, cells + kTextColumns);
    return text.erase(text.find_last_not_of(' ') + 1);
}

class TextScreenTest : public ::testing::Test {
  protected:
    // The colours in the cell's pixels on the main window.
    std::set<COLORREF> cell_colors(int column, int row) {
        const TextScreenState& screen = session.rt().screen;
        const platform::HWND main = session.rt().host.MainWindow;
        const auto surface = session.user().surface_of(main);
        const platform::RECT client = session.user().client_on_surface(main);
        std::set<COLORREF> colors;
        for (int y = 0; y < screen.CellHeight; ++y) {
            for (int x = 0; x < screen.CellWidth; ++x) {
                // Column and row count from 1, so cell (1, 1) starts at the client's top-left
                // corner.
                colors.insert(surface->pixel(client.left + (column - 1) * screen.CellWidth + x,
                                             client.top + (row - 1) * screen.CellHeight + y));
            }
        }
        return colors;
    }
    // Invalidates the whole client area with erasing and paints it at once.
    void repaint() {
        const platform::HWND main = session.rt().host.MainWindow;
        session.user().InvalidateRect(main, nullptr, 1);
        session.user().UpdateWindow(main);
    }

    Session session;
};

// LOCATE row 99 puts A past the last row, which scrolls. Its line end only moves the cursor, and B
// scrolls once more, which leaves A and B on the last two rows.
TEST_F(TextScreenTest, ALineEndOnTheLastRowScrollsOnlyAtTheNextOutput) {
    ASSERT_EQ(session.run_source(R"(
10 OP_PRINT_ITEM ["one"] | OP_PRINT_NEWLINE | OP_PRINT_ITEM ["two"] | OP_PRINT_NEWLINE
20 OP_LOCATE [99] [1] | OP_PRINT_ITEM ["A"] | OP_PRINT_NEWLINE | OP_PRINT_ITEM ["B"]
30 OP_END
)"),
              0);
    const TextScreenState& screen = session.rt().screen;
    const int last = screen.LastRow;
    // Two scrolls: one for A below the last row, one for B; the line end made none.
    EXPECT_EQ(row_of(screen, 1), "");
    EXPECT_EQ(row_of(screen, last - 2), "");
    EXPECT_EQ(row_of(screen, last - 1), "A");
    EXPECT_EQ(row_of(screen, last), "B");
    EXPECT_EQ(screen.cursor.row, last);
    // The window's pixels moved with the buffer.
    EXPECT_EQ(cell_colors(1, last - 2).size(), 1u);
    EXPECT_GT(cell_colors(1, last - 1).size(), 1u);
}

TEST_F(TextScreenTest, ColorDrawsNewTextAndARepaintDrawsAllTextInTheCurrentColours) {
    ASSERT_EQ(session.run_source(R"(
10 OP_PRINT_ITEM ["a"] | OP_COLOR [14] [1] | OP_PRINT_ITEM ["b"]
20 OP_COLOR [16 2 +] [] | OP_END
)"),
              0);
    const TextScreenState& screen = session.rt().screen;
    const COLORREF black = screen.Palette[0];
    const COLORREF blue = screen.Palette[1];
    const COLORREF green = screen.Palette[2];
    const COLORREF yellow = screen.Palette[14];
    const COLORREF white = screen.Palette[15];
    // a was drawn before COLOR and keeps its first colours, while b takes yellow on blue.
    EXPECT_EQ(cell_colors(1, 1), (std::set<COLORREF>{black, white}));
    EXPECT_EQ(cell_colors(2, 1), (std::set<COLORREF>{yellow, blue}));
    EXPECT_EQ(screen.ColorByte, 2 * 16);  // colour 18 is 2, the background is left alone

    repaint();
    // After the repaint both cells show the current colours, so the repaint draws the buffer's
    // text in the colours current at that time, not the ones it was printed in.
    EXPECT_EQ(cell_colors(1, 1), (std::set<COLORREF>{green, blue}));
    EXPECT_EQ(cell_colors(2, 1), (std::set<COLORREF>{green, blue}));
    EXPECT_EQ(cell_colors(3, 1), (std::set<COLORREF>{white}));  // blank cells stay the window's
}

// COLOR with only a background sets colour 4, and CLS blanks every cell with it. A blank cell such
// as (5, 3) then shows only that colour, and x lands on row 1.
TEST_F(TextScreenTest, ClsBlanksTheScreenWithTheBackgroundAndHomesTheCursor) {
    ASSERT_EQ(session.run_source(R"(
10 OP_PRINT_ITEM ["gone"] | OP_COLOR [] [4] | OP_CLS | OP_PRINT_ITEM ["x"]
20 OP_END
)"),
              0);
    const TextScreenState& screen = session.rt().screen;
    EXPECT_EQ(row_of(screen, 1), "x");
    EXPECT_EQ(cell_colors(5, 3), (std::set<COLORREF>{screen.Palette[4]}));
    // The window's stored background becomes the same colour.
    EXPECT_EQ(screen.WindowBackColor[0], screen.Palette[4]);
}

TEST_F(TextScreenTest, TextPastTheLastCellStaysInsideTheBuffer) {
    ASSERT_EQ(session.run_source(R"(
10 OP_LOCATE [35] [75] | OP_PRINT_ITEM [1234567&]
20 OP_LOCATE [1] [0] | OP_PRINT_ITEM ["<"]
30 OP_END
)"),
              0);
    // Row 35 lands on the last row. Starting at column 75, the number keeps six characters, so the
    // row reads 74 blanks then " 1.234".
    const TextScreenState& screen = session.rt().screen;
    ASSERT_EQ(screen.LastRow, kTextRows);
    EXPECT_EQ(row_of(screen, kTextRows), std::string(74, ' ') + " 1.234");
    // Column 0 leaves row 1 blank.
    EXPECT_EQ(row_of(screen, 1), "");
}

}  // namespace
}  // namespace kova::testing
