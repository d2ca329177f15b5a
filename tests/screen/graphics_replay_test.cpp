// Drawings survive repaints: the display list holds every record at its size, and its
// replay puts back every pixel; damaged lists replay safely.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "screen/display_list.h"
#include "screen/window_repaint.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace platform;

// Every record kind, then a busy loop that keeps the program and its list alive.
constexpr std::string_view kEveryRecord = R"(
.variables 16
.var X double 0
.var N double 8
10 OP_PRINT_ITEM ["text"] | OP_PRINT_NEWLINE
20 OP_LINE [10 30 60 80 4 0 0] | OP_LINE [70 30 120 80 2 1 0] | OP_LINE [130 30 180 80 1 2 0]
30 OP_PSET 1 [5 90 0] | OP_PSET 0 [6 90 3]
40 OP_CIRCLE 0 [250 60 30 5 -0.5# -2 1] | OP_CIRCLE 1 [330 60 30 6 0.5# 2 0]
50 OP_FONT [3 2 1] | OP_LET X [20 100 "Hi" FN_DRAW_TEXT]
60 OP_LET N [FN_DISPLAY_LIST FN_LEN]
spin:
70 OP_GOTO spin
)";

// A PAINT record between the drawings; the partial-repaint test uses it to show a fill being
// replayed outside the invalid rectangle.
constexpr std::string_view kWithFill = R"(
20 OP_LINE [10 30 60 80 4 1 0] | OP_PAINT [30 50 2 4] | OP_CIRCLE 0 [150 60 30 5 0 0 1]
spin:
70 OP_GOTO spin
)";

// Each test starts one program, reads the main window's client pixels, paints over them without
// the program knowing and repaints, then checks what the replay of list 0 put back.
class GraphicsReplay : public ::testing::Test {
  protected:
    void start(std::string_view source) {
        ASSERT_TRUE(session_.start_image(assemble_or_fail(source)));
        // The spin loop is expected to keep the program running past the step limit, so its list
        // stays alive for the checks.
        ASSERT_FALSE(session_.run_at_most(3000));
    }
    HWND main() { return session_.rt().host.MainWindow; }
    // Pixels are read row by row over the client rectangle, so two results compare equal only when
    // every client pixel matches.
    std::vector<COLORREF> pixels() {
        const auto surface = session_.user().surface_of(main());
        const RECT client = session_.user().client_on_surface(main());
        std::vector<COLORREF> all;
        for (int y = client.top; y < client.bottom; ++y) {
            for (int x = client.left; x < client.right; ++x)
                all.push_back(surface->pixel(x, y));
        }
        return all;
    }
    // Fills a 400 by 200 rectangle with RGB(9, 9, 9) straight through a DC, so nothing enters the
    // display list and only a replay can restore the drawing.
    void scribble() {
        const HDC hdc = session_.user().GetDC(main());
        const HBRUSH brush = session_.rt().platform.gdi().CreateSolidBrush(RGB(9, 9, 9));
        session_.rt().platform.gdi().FillRect(hdc, RECT{0, 0, 400, 200}, brush);
        session_.rt().platform.gdi().DeleteObject(brush);
        session_.user().ReleaseDC(main(), hdc);
    }
    const DisplayList& list() { return session_.rt().display_lists.lists[0]; }

    Session session_;
};

// Each value becomes two bytes, low byte first, as the list stores its words: 300 gives 0x2C,
// 0x01, and -2 keeps its low 16 bits, 0xFE, 0xFF.
std::vector<std::uint8_t> words(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<std::uint8_t> real(double value) {
    std::vector<std::uint8_t> bytes(8);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

void add(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(GraphicsReplay, TheListHoldsEveryRecordAtItsSizeAndAsAString) {
    start(kEveryRecord);
    std::vector<std::uint8_t> expected;
    // The sixth LINE operand picks the letter (0 gives L, 1 gives B and 2 gives F), and the colour
    // operand follows the four coordinates as one byte.
    for (auto [letter, fields] :
         {std::pair{'L', words({10, 30, 60, 80})}, std::pair{'B', words({70, 30, 120, 80})},
          std::pair{'F', words({130, 30, 180, 80})}}) {
        expected.push_back(static_cast<std::uint8_t>(letter));
        add(expected, fields);
        expected.push_back(letter == 'L' ? 4 : letter == 'B' ? 2 : 1);
    }
    // A PSET record is the point, then the colour byte, then the mode operand as a byte: [5 90 0]
    // with mode 1 gives 0, 1, and [6 90 3] with mode 0 gives 3, 0.
    expected.push_back('O');
    add(expected, words({5, 90}));
    add(expected, {0, 1});
    expected.push_back('O');
    add(expected, words({6, 90}));
    add(expected, {3, 0});
    // Outline from -0.5 to -2, aspect 1; filled, aspect 0 taken as 0.75.
    expected.push_back('C');
    expected.push_back(0);
    // The box is the centre plus or minus the radius on x and the radius times the aspect on y:
    // centre 250, 60 with radius 30 and aspect 1 gives 220, 30, 280, 90.
    add(expected, words({220, 30, 280, 90}));
    add(expected, real(-0.5));
    add(expected, real(-2));
    add(expected, real(1));
    add(expected, words({250, 60, 30}));
    expected.push_back(5);
    expected.push_back('C');
    expected.push_back(1);
    // With aspect 0.75 the half-height is 22.5, so 60 - 22.5 = 37.5 and 60 + 22.5 = 82.5 are
    // stored cut down to 37 and 82.
    add(expected, words({300, 37, 360, 82}));
    add(expected, real(0.5));
    add(expected, real(2));
    add(expected, real(0.75));
    add(expected, words({330, 60, 30}));
    expected.push_back(6);
    expected.push_back('Z');
    // The first two FONT operands are stored one less and the third as given, so [3 2 1] gives 2,
    // 1, 1.
    add(expected, words({2, 1, 1}));
    expected.push_back('T');
    add(expected, words({20, 100}));
    add(expected, real(0));         // black text
    add(expected, real(0xFFFFFF));  // on white
    add(expected, {'H', 'i', 0});

    const std::vector<std::uint8_t> held(list().block.begin(),
                                         list().block.begin() + static_cast<long>(list().used));
    EXPECT_EQ(held, expected);
    // Each letter stands where the record sizes of the table put it.
    for (std::size_t at = 0; at < held.size();) {
        const std::size_t size = display_record_size(held[at]);
        ASSERT_NE(size, 0u) << "at " << at;
        // A T record's table size leaves out its text, so the walk adds 2 for Hi; every other
        // letter advances by its fixed size.
        at += held[at] == 'T' ? size + 2 : size;
    }
    EXPECT_EQ(list().block[list().used], 0);
    // FN_DISPLAY_LIST gave as many bytes as the list holds.
    const auto& variables = session_.rt().program.VariableBlock;
    double length = 0;
    // N was declared at offset 8 of the variable block and holds the length that FN_DISPLAY_LIST
    // gave.
    std::memcpy(&length, variables.data() + 8, sizeof length);
    EXPECT_EQ(length, static_cast<double>(held.size()));
}

TEST_F(GraphicsReplay, AFullRepaintPutsBackEveryPixel) {
    start(kEveryRecord);
    const std::vector<COLORREF> drawn = pixels();
    // Replaying the Z records must leave the program's own font selection as it was.
    const FontSelection font = session_.rt().fonts.Selection;
    scribble();
    // A null rectangle invalidates the whole client area and UpdateWindow paints it at once, so
    // the replay has run before the pixels are read.
    session_.user().InvalidateRect(main(), nullptr, 1);
    session_.user().UpdateWindow(main());
    EXPECT_TRUE(pixels() == drawn);
    EXPECT_EQ(session_.rt().fonts.Selection, font);  // the program's font survives

    scribble();
    session_.user().ShowWindow(main(), SW_MINIMIZE);
    session_.user().ShowWindow(main(), SW_RESTORE);
    ASSERT_FALSE(session_.run_at_most(200));
    EXPECT_TRUE(pixels() == drawn);
}

// A font chosen while another window was current: the main window's list learns of it
// from a Z record written before the text's T record, so the replay draws the text in it.
TEST_F(GraphicsReplay, AFontChosenInAnotherWindowIsRecordedBeforeTheText) {
    start(R"(
.variables 8
.var X double 0
10 OP_FONT [1 1 0]
first:
20 OP_JUMP_IF_FALSE [FN_MOUSE_CLICK] first
30 OP_FONT [2 1 1]
second:
40 OP_JUMP_IF_FALSE [FN_MOUSE_CLICK] second
50 OP_LET X [20 100 "Hi" FN_DRAW_TEXT]
spin:
60 OP_GOTO spin
)");
    Runtime& rt = session_.rt();
    // Each click lets the program on to its next statement, in the window made current.
    for (const int window : {1, 0}) {
        rt.output_windows.Current = window;
        rt.mouse.MouseClickLatch = -1;
        ASSERT_FALSE(session_.run_at_most(3000));
    }
    // Both Z records land in the main window's list before the T record: 0, 0, 0 from [1 1 0] and
    // 1, 0, 1 from [2 1 1].
    std::vector<std::uint8_t> expected = {'Z'};
    add(expected, words({0, 0, 0}));
    expected.push_back('Z');
    add(expected, words({1, 0, 1}));
    expected.push_back('T');
    add(expected, words({20, 100}));
    // Only the bytes up to the T record's position are compared; its colours and text are left to
    // the pixel check.
    const std::vector<std::uint8_t> held(list().block.begin(),
                                         list().block.begin() + static_cast<long>(expected.size()));
    EXPECT_EQ(held, expected);
    const std::vector<COLORREF> drawn = pixels();
    scribble();
    session_.user().InvalidateRect(main(), nullptr, 1);
    session_.user().UpdateWindow(main());
    EXPECT_TRUE(pixels() == drawn);
}

TEST_F(GraphicsReplay, APartialRepaintTouchesOnlyItsPixelsUntilAFill) {
    start(kEveryRecord);
    const RECT corner{0, 0, 20, 20};
    scribble();
    session_.user().InvalidateRect(main(), &corner, 1);
    session_.user().UpdateWindow(main());
    const std::vector<COLORREF> after = pixels();
    RECT client;
    session_.user().GetClientRect(main(), client);
    const auto at = [&](int x, int y) {
        // The index takes client.right as the row width, matching the row-by-row order of
        // pixels().
        return after[static_cast<std::size_t>(y * client.right + x)];
    };
    EXPECT_EQ(at(300, 150), RGB(9, 9, 9));  // outside the invalid corner
    EXPECT_NE(at(10, 10), RGB(9, 9, 9));

    // This second session's list holds a PAINT, and with it the same corner repaint also restores
    // pixels outside the corner.
    Session filled;
    ASSERT_TRUE(filled.start_image(assemble_or_fail(kWithFill)));
    ASSERT_FALSE(filled.run_at_most(3000));
    const HWND window = filled.rt().host.MainWindow;
    const HDC hdc = filled.user().GetDC(window);
    Gdi& gdi = filled.rt().platform.gdi();
    const COLORREF inside = gdi.GetPixel(hdc, 30, 50);
    // The point that PAINT started from holds the painted colour.
    EXPECT_EQ(inside, RGB(0, 168, 0));
    gdi.SetPixel(hdc, 300, 150, RGB(9, 9, 9));
    gdi.SetPixel(hdc, 30, 50, RGB(9, 9, 9));
    filled.user().ReleaseDC(window, hdc);
    filled.user().InvalidateRect(window, &corner, 1);
    filled.user().UpdateWindow(window);
    const HDC again = filled.user().GetDC(window);
    // This pixel lies outside the corner, yet the repaint puts it back to white.
    EXPECT_EQ(gdi.GetPixel(again, 300, 150), RGB(255, 255, 255));
    EXPECT_EQ(gdi.GetPixel(again, 30, 50), inside);
    filled.user().ReleaseDC(window, again);
}

// One damaged tail for the replay; the test sets used so that it covers all of it.
struct DamagedList {
    std::string name;
    std::vector<std::uint8_t> bytes;  // the whole block; used covers all of it
};

void PrintTo(const DamagedList& c, std::ostream* os) {
    *os << c.name;
}

class DamagedLists : public GraphicsReplay, public ::testing::WithParamInterface<DamagedList> {};

// The line recorded before the damage must appear, and a second repaint with used beyond the block
// must still return.
TEST_P(DamagedLists, ReplaySafelyAndDrawWhatComesBefore) {
    start(".variables 0\nspin:\n10 OP_GOTO spin\n");
    // The block is set to a line from (1, 150) to (100, 150) in colour 4, in the layout of
    // words(), and the case's bytes follow it.
    DisplayList& held = session_.rt().display_lists.lists[0];
    // A whole line first, then the damage.
    held.block = {'L', 1, 0, 150, 0, 100, 0, 150, 0, 4};
    held.block.insert(held.block.end(), GetParam().bytes.begin(), GetParam().bytes.end());
    held.used = held.block.size();
    session_.user().InvalidateRect(main(), nullptr, 1);
    session_.user().UpdateWindow(main());
    const HDC hdc = session_.user().GetDC(main());
    // (50, 150) lies on that line, so its colour shows that the records before the damage were
    // replayed.
    EXPECT_EQ(session_.rt().platform.gdi().GetPixel(hdc, 50, 150), RGB(168, 0, 0));
    session_.user().ReleaseDC(main(), hdc);
    held.used = held.block.size() + 1000;  // a count beyond the block
    session_.user().InvalidateRect(main(), nullptr, 1);
    session_.user().UpdateWindow(main());
}

// Each case's name states the damage its bytes carry, and each tail follows the same whole line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLists,
    ::testing::Values(
        DamagedList{"CutLine", {'L', 1, 0, 2}},
        DamagedList{"CutCircle", {'C', 1, 0, 0, 0, 0, 100, 0, 100}},
        DamagedList{"TextWithoutItsZero", {'T', 5, 0, 5, 0, 0, 0, 0, 0, 0,   0,   0,
                                           0,   0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'}},
        DamagedList{"CutText", {'T', 5, 0, 5}}, DamagedList{"UnknownLetters", {'Q', 0xFF, 7, 'x'}},
        DamagedList{"FontOutsideTheTables", {'Z', 0xFF, 0xFF, 40, 0, 9, 0}},
        DamagedList{"CutFont", {'Z', 1}}, DamagedList{"Bitmap", {'M', 1, 0, 2, 0, 3, 0}},
        DamagedList{"CutBitmap", {'M', 1}},
        DamagedList{"FillOutsideTheWindow", {'P', 0x00, 0x80, 0x00, 0x80, 0, 0}},
        DamagedList{"HugeCircle",
                    {'C', 1, 0x00, 0x80, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0x7F, 0,    0,    0, 0,
                     0,   0, 0xF0, 0x7F, 0,    0,    0,    0,    0,    0,    0xF8, 0x7F, 0, 0,
                     0,   0, 0,    0,    0xF0, 0xFF, 0,    0,    0,    0,    0x30, 0x75, 4}}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace kova::testing
