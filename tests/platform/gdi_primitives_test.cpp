// The drawing rules, checked on the pixels that show them, through a memory DC.
#include <gtest/gtest.h>

#include <array>

#include "platform/gdi/gdi.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiPrimitivesTest : public ::testing::Test {
  protected:
    // The 64 x 48 bitmap starts white; bitmap_ is kept so a test can read the surface directly,
    // past any clip region.
    GdiPrimitivesTest() : dc_(gdi_.CreateCompatibleDC(HDC{})) {
        bitmap_ = gdi_.CreateCompatibleBitmap(dc_, 64, 48);
        gdi_.SelectObject(dc_, bitmap_);
        gdi_.FillRect(dc_, RECT{0, 0, 64, 48}, gdi_.GetStockObject(WHITE_BRUSH));
    }

    COLORREF at(int x, int y) const { return gdi_.GetPixel(dc_, x, y); }
    // use_brush and use_pen each replace the DC's current brush or pen with a new solid one.
    void use_brush(COLORREF color) { gdi_.SelectObject(dc_, gdi_.CreateSolidBrush(color)); }
    void use_pen(COLORREF color) { gdi_.SelectObject(dc_, gdi_.CreatePen(PS_SOLID, 1, color)); }
    // How many pixels of a colour lie in a rectangle.
    int count(RECT area, COLORREF color) const {
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                found += at(x, y) == color;
        }
        return found;
    }

    Gdi gdi_;
    HDC dc_;
    HBITMAP bitmap_;
};

TEST_F(GdiPrimitivesTest, FreshDeviceContextHasTheDefaults) {
    EXPECT_EQ(gdi_.GetTextColor(dc_), kBlack);
    EXPECT_EQ(gdi_.GetBkColor(dc_), kWhite);
    EXPECT_EQ(gdi_.GetBkMode(dc_), OPAQUE);
    gdi_.Rectangle(dc_, 0, 0, 5, 5);
    EXPECT_EQ(at(0, 0), kBlack);  // black pen
    EXPECT_EQ(at(2, 2), kWhite);  // white brush
}

TEST_F(GdiPrimitivesTest, LineToLeavesOutItsEndPointAndMovesThePosition) {
    // The line from (2, 5) to (10, 5) sets columns 2 through 9 and leaves out the end column 10.
    gdi_.MoveTo(dc_, 2, 5);
    gdi_.LineTo(dc_, 10, 5);
    EXPECT_EQ(at(2, 5), kBlack);
    EXPECT_EQ(at(9, 5), kBlack);
    EXPECT_EQ(at(10, 5), kWhite);
    gdi_.LineTo(dc_, 10, 9);  // continues from the last end point
    // (10, 5) is black now because the second line starts on it.
    EXPECT_EQ(at(10, 5), kBlack);
    EXPECT_EQ(at(10, 9), kWhite);
}

TEST_F(GdiPrimitivesTest, RectangleOutlinesWithThePenAndFillsInsideWithTheBrush) {
    use_pen(kRed);
    use_brush(kBlue);
    // The outline lies on columns 2 and 9 and rows 2 and 7, so the brush fills columns 3 to 8 and
    // rows 3 to 6: 6 x 4 pixels.
    gdi_.Rectangle(dc_, 2, 2, 10, 8);
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(9, 7), kRed);     // right and bottom edges lie inside the coordinates
    EXPECT_EQ(at(10, 8), kWhite);  // and the coordinates themselves outside
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(count(RECT{3, 3, 9, 7}, kBlue), 6 * 4);
}

TEST_F(GdiPrimitivesTest, NullPenAndBrushDrawNothing) {
    gdi_.SelectObject(dc_, gdi_.GetStockObject(NULL_PEN));
    gdi_.SelectObject(dc_, gdi_.GetStockObject(NULL_BRUSH));
    gdi_.Rectangle(dc_, 0, 0, 20, 20);
    gdi_.Ellipse(dc_, 0, 0, 20, 20);
    // All 20 x 20 = 400 pixels must stay white.
    EXPECT_EQ(count(RECT{0, 0, 20, 20}, kWhite), 400);
}

TEST_F(GdiPrimitivesTest, EllipseTouchesTheMiddleOfEachSideOfItsBox) {
    use_brush(kBlue);
    // The box spans 0 to 20 in each direction, so the middle of each side is at 10 and the outline
    // must touch (10, 0), (10, 20), (0, 10) and (20, 10).
    gdi_.Ellipse(dc_, 0, 0, 21, 21);
    EXPECT_EQ(at(10, 0), kBlack);
    EXPECT_EQ(at(10, 20), kBlack);
    EXPECT_EQ(at(0, 10), kBlack);
    EXPECT_EQ(at(20, 10), kBlack);
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(21, 10), kWhite);
}

// Quadrants of a 41 x 41 box around (20, 20), without the axes.
constexpr RECT kTopRight{21, 0, 41, 20};
constexpr RECT kTopLeft{0, 0, 20, 20};
constexpr RECT kBottomLeft{0, 21, 20, 41};
constexpr RECT kBottomRight{21, 21, 41, 41};
// With the 41 x 41 box centred on (20, 20), kRight is the rightmost point of the ellipse and kTop
// its highest.
constexpr POINT kRight{40, 20};
constexpr POINT kTop{20, 0};

struct ArcCase {
    POINT start;
    POINT end;
    std::array<bool, 4> drawn;  // top right, top left, bottom left, bottom right
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << "from " << c.start.x << ' ' << c.start.y << " to " << c.end.x << ' ' << c.end.y;
}

class ArcTest : public GdiPrimitivesTest, public ::testing::WithParamInterface<ArcCase> {};

// A quarter counts as drawn when it holds more than 10 black pixels and as undrawn only when it
// holds none; leaving out the axes keeps the start and end points out of the neighbouring
// quarters.
TEST_P(ArcTest, RunsCounterClockwiseFromStartToEnd) {
    const ArcCase& arc = GetParam();
    gdi_.Arc(dc_, 0, 0, 41, 41, arc.start.x, arc.start.y, arc.end.x, arc.end.y);
    const std::array<RECT, 4> quarters = {kTopRight, kTopLeft, kBottomLeft, kBottomRight};
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        const int pixels = count(quarters[i], kBlack);
        EXPECT_TRUE(arc.drawn[i] ? pixels > 10 : pixels == 0) << "quarter " << i << ": " << pixels;
    }
}

// Counter-clockwise from the right to the top point covers only the top-right quarter; swapping
// the points runs the other three quarters.
INSTANTIATE_TEST_SUITE_P(
    Directions, ArcTest,
    ::testing::Values(ArcCase{kRight, kTop, {true, false, false, false}},  // a quarter
                      ArcCase{kTop, kRight, {false, true, true, true}},    // the long way
                      ArcCase{kRight, kRight, {true, true, true, true}}),
    kova::testing::CaseName());  // equal: whole

TEST_F(GdiPrimitivesTest, PieFillsOnlyItsSliceAndClosesItWithRadii) {
    use_brush(kBlue);
    // The slice runs counter-clockwise from (40, 20) to (20, 0), the top-right quarter: (28, 12)
    // lies inside it and (12, 28) opposite it.
    gdi_.Pie(dc_, 0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_EQ(at(28, 12), kBlue);
    EXPECT_EQ(at(12, 28), kWhite);
    EXPECT_EQ(count(kBottomLeft, kBlue), 0);
    EXPECT_EQ(at(30, 20), kBlack);  // the radius to the start point
    EXPECT_EQ(at(20, 10), kBlack);  // the radius to the end point
}

TEST_F(GdiPrimitivesTest, FloodFillStopsAtTheBorderColour) {
    use_pen(kRed);
    gdi_.SelectObject(dc_, gdi_.GetStockObject(NULL_BRUSH));
    // With the null brush only the red outline is drawn, on columns 5 and 19 and rows 5 and 14.
    gdi_.Rectangle(dc_, 5, 5, 20, 15);
    gdi_.SetPixel(dc_, 10, 10, kBlack);  // another colour inside is filled over
    use_brush(kBlue);
    EXPECT_TRUE(gdi_.FloodFill(dc_, 8, 8, kRed));
    // The fill covers columns 6 to 18 and rows 6 to 13, 13 x 8 pixels, including the black pixel,
    // since only the red border stops it.
    EXPECT_EQ(count(RECT{6, 6, 19, 14}, kBlue), 13 * 8);
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(4, 4), kWhite);
    EXPECT_EQ(at(25, 25), kWhite);
    // A start point already in the border colour fills nothing and returns false.
    EXPECT_FALSE(gdi_.FloodFill(dc_, 5, 5, kRed));  // starting on the border fills nothing
}

TEST_F(GdiPrimitivesTest, FloodFillWithTheFillColourAlreadyThereStillEnds) {
    use_brush(kWhite);
    // No black border exists, so the fill spreads over the whole bitmap, and although the white
    // brush changes no pixel, the call must return true.
    EXPECT_TRUE(gdi_.FloodFill(dc_, 1, 1, kBlack));
    EXPECT_EQ(count(RECT{0, 0, 64, 48}, kWhite), 64 * 48);
}

TEST_F(GdiPrimitivesTest, SetPixelOutsideTheBitmapIsClipped) {
    // SetPixel returns the colour it set; outside the 64 x 48 bitmap it and GetPixel both return
    // CLR_INVALID.
    EXPECT_EQ(gdi_.SetPixel(dc_, 3, 4, kRed), kRed);
    EXPECT_EQ(at(3, 4), kRed);
    EXPECT_EQ(gdi_.SetPixel(dc_, 64, 0, kRed), CLR_INVALID);
    EXPECT_EQ(gdi_.SetPixel(dc_, -1, 0, kRed), CLR_INVALID);
    EXPECT_EQ(at(-1, 0), CLR_INVALID);
}

class BlitTest : public GdiPrimitivesTest {
  protected:
    // source_ holds four different colours in a 4 x 1 bitmap, so each copied pixel shows which
    // source pixel it came from.
    BlitTest() : source_(gdi_.CreateCompatibleDC(dc_)) {
        gdi_.SelectObject(source_, gdi_.CreateCompatibleBitmap(source_, 4, 1));
        for (int x = 0; x < 4; ++x)
            gdi_.SetPixel(source_, x, 0, kColors[static_cast<std::size_t>(x)]);
    }
    static constexpr std::array<COLORREF, 4> kColors = {RGB(255, 0, 0), RGB(0, 255, 0),
                                                        RGB(0, 0, 255), RGB(9, 9, 9)};
    HDC source_;
};

TEST_F(BlitTest, BitBltCopiesPixels) {
    gdi_.BitBlt(dc_, 10, 10, 4, 1, source_, 0, 0, SRCCOPY);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(at(10 + x, 10), kColors[static_cast<std::size_t>(x)]);
    EXPECT_EQ(at(14, 10), kWhite);
}

TEST_F(BlitTest, StretchBltWithNegativeWidthMirrors) {
    // Starting at column 14 with width -4 covers columns 10 to 13 in reverse, so column 10 gets
    // the last source pixel and column 14 stays untouched.
    gdi_.StretchBlt(dc_, 14, 0, -4, 1, source_, 0, 0, 4, 1, SRCCOPY);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(at(10 + x, 0), kColors[static_cast<std::size_t>(3 - x)]);
    EXPECT_EQ(at(14, 0), kWhite);
}

TEST_F(BlitTest, StretchBltEnlargesEachPixel) {
    // A 4 x 1 source on an 8 x 2 destination turns each pixel into a 2 x 2 block, so column x
    // takes source pixel x / 2.
    gdi_.StretchBlt(dc_, 0, 0, 8, 2, source_, 0, 0, 4, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(at(x, 0), kColors[static_cast<std::size_t>(x / 2)]);
        EXPECT_EQ(at(x, 1), kColors[static_cast<std::size_t>(x / 2)]);
    }
}

TEST_F(GdiPrimitivesTest, DeviceIndependentPixelsRoundTrip) {
    // A 2 x 2, 4-bit, bottom-up picture: bottom row colours 0 1, top row 1 0.
    BITMAPINFO info;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 4;
    // RGBQUAD order is blue, green, red, so entry 0 is red and entry 1 blue.
    info.bmiColors = {RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}};
    // Each row is one byte of two 4-bit pixels, the high half on the left, padded to 4 bytes; the
    // first stored row is the bottom one.
    const std::array<std::uint8_t, 8> bits = {0x01, 0, 0, 0, 0x10, 0, 0, 0};
    const HBITMAP picture =
        gdi_.CreateDIBitmap(dc_, info.bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    ASSERT_TRUE(picture);
    BITMAP shape;
    ASSERT_EQ(gdi_.GetObject(picture, shape), 14);
    EXPECT_EQ(shape.bmWidth, 2);
    EXPECT_EQ(shape.bmHeight, 2);

    const HDC memory = gdi_.CreateCompatibleDC(dc_);
    gdi_.SelectObject(memory, picture);
    EXPECT_EQ(gdi_.GetPixel(memory, 0, 1), kRed);  // bottom row, colour 0
    EXPECT_EQ(gdi_.GetPixel(memory, 1, 1), kBlue);
    // Top row, left pixel: colour 1, blue.
    EXPECT_EQ(gdi_.GetPixel(memory, 0, 0), kBlue);

    BITMAPINFO out;
    out.bmiHeader.biWidth = 2;
    out.bmiHeader.biHeight = 2;
    out.bmiHeader.biBitCount = 24;
    // With no bits buffer only the header is filled in, and the call returns the 2 rows it would
    // copy.
    EXPECT_EQ(gdi_.GetDIBits(dc_, picture, 0, 2, {}, out, DIB_RGB_COLORS), 2);
    ASSERT_EQ(out.bmiHeader.biSizeImage, 16u);  // rows of 6 bytes padded to 8
    std::array<std::uint8_t, 16> read{};
    EXPECT_EQ(gdi_.GetDIBits(dc_, picture, 0, 2, read, out, DIB_RGB_COLORS), 2);
    // Rows come back bottom first, each pixel as blue, green, red: red then blue, then two pad
    // bytes; then blue then red.
    const std::array<std::uint8_t, 16> expected = {0,   0, 255, 255, 0, 0,   0, 0,
                                                   255, 0, 0,   0,   0, 255, 0, 0};
    EXPECT_EQ(read, expected);
}

TEST_F(GdiPrimitivesTest, ShortPixelDataLeavesTheRestBlackInsteadOfReadingOn) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = 100;
    info.bmiHeader.biHeight = 100;
    info.bmiHeader.biBitCount = 24;
    const std::array<std::uint8_t, 3> bits = {255, 255, 255};
    const HBITMAP picture =
        gdi_.CreateDIBitmap(dc_, info.bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    const HDC memory = gdi_.CreateCompatibleDC(dc_);
    gdi_.SelectObject(memory, picture);
    // The three bytes fill only the first pixel of the first stored row, which is the bottom row
    // at y = 99; every pixel after it must be black.
    EXPECT_EQ(gdi_.GetPixel(memory, 0, 99), kWhite);
    EXPECT_EQ(gdi_.GetPixel(memory, 1, 99), kBlack);
}

TEST_F(GdiPrimitivesTest, RegionDifferenceLeavesAFrame) {
    const HRGN outer = gdi_.CreateRectRgn(0, 0, 10, 10);
    const HRGN inner = gdi_.CreateRectRgn(2, 2, 8, 8);
    const HRGN frame = gdi_.CreateRectRgn(0, 0, 0, 0);
    // Outer minus inner leaves a frame that is more than one rectangle, hence COMPLEXREGION; inner
    // minus outer is empty, hence NULLREGION below.
    EXPECT_EQ(gdi_.CombineRgn(frame, outer, inner, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(gdi_.PtInRegion(frame, 1, 1));
    EXPECT_TRUE(gdi_.PtInRegion(frame, 9, 5));
    EXPECT_FALSE(gdi_.PtInRegion(frame, 5, 5));
    // Regions are half-open too: the outer right edge x = 10 is outside.
    EXPECT_FALSE(gdi_.PtInRegion(frame, 10, 5));
    EXPECT_EQ(gdi_.CombineRgn(frame, inner, outer, RGN_DIFF), NULLREGION);
}

TEST_F(GdiPrimitivesTest, ASelectedRegionClipsToEachOfItsPieces) {
    const HRGN left = gdi_.CreateRectRgn(0, 0, 10, 48);
    const HRGN right = gdi_.CreateRectRgn(30, 0, 40, 48);
    const HRGN both = gdi_.CreateRectRgn(0, 0, 0, 0);
    gdi_.CombineRgn(both, left, right, RGN_OR);
    // Selecting a region returns its complexity, not a previously selected object.
    EXPECT_EQ(gdi_.SelectObject(dc_, both), static_cast<HGDIOBJ>(COMPLEXREGION));
    use_brush(kBlue);
    // The ellipse and the black band are clipped to the two strips, columns 0 to 9 and 30 to 39.
    gdi_.Ellipse(dc_, 0, 0, 64, 48);
    gdi_.FillRect(dc_, RECT{0, 20, 64, 28}, gdi_.GetStockObject(BLACK_BRUSH));
    // The bitmap's own pixels: GetPixel too sees only what the clip lets through.
    const auto pixels = gdi_.bitmap_surface(bitmap_);
    EXPECT_EQ(pixels->pixel(5, 24), kBlack);
    EXPECT_EQ(pixels->pixel(35, 24), kBlack);
    EXPECT_EQ(pixels->pixel(20, 24), kWhite);  // between the pieces
    // GetPixel outside the clip returns CLR_INVALID even though the surface holds white there.
    EXPECT_EQ(at(20, 24), CLR_INVALID);
    EXPECT_EQ(pixels->pixel(35, 10), kBlue);
    for (int y = 0; y < 48; ++y) {
        for (int x = 10; x < 30; ++x)
            ASSERT_EQ(pixels->pixel(x, y), kWhite) << x << ", " << y;
    }
    // A second region takes the place of the first.
    gdi_.SelectObject(dc_, left);
    gdi_.SetPixel(dc_, 35, 40, kRed);
    gdi_.SetPixel(dc_, 5, 40, kRed);
    // (35, 40) lies inside the ellipse but outside the left strip, so it keeps the ellipse's blue;
    // (5, 40) lies outside the ellipse and takes the red.
    EXPECT_EQ(pixels->pixel(35, 40), kBlue);
    EXPECT_EQ(pixels->pixel(5, 40), kRed);
}

// Shapes thousands of times larger than the bitmap: only the part that shows is drawn,
// and at once (a scan of the whole shape would take minutes).
TEST_F(GdiPrimitivesTest, HugeShapesDrawTheirVisiblePart) {
    use_brush(kBlue);
    // The top of a circle of radius 30000 whose highest point is (32, 10).
    gdi_.Ellipse(dc_, 32 - 30000, 10, 32 + 30000, 60010);
    EXPECT_EQ(at(32, 10), kBlack);
    EXPECT_EQ(at(32, 9), kWhite);
    EXPECT_EQ(at(0, 10), kWhite);
    EXPECT_EQ(at(0, 11), kBlack);  // the flat top reaches the edges one row lower
    EXPECT_EQ(at(0, 12), kBlue);
    // Rows 12 to 47 are inside the circle across the whole width: 64 x 36 blue pixels.
    EXPECT_EQ(count(RECT{0, 12, 64, 48}, kBlue), 64 * 36);

    gdi_.FillRect(dc_, RECT{0, 0, 64, 48}, gdi_.GetStockObject(WHITE_BRUSH));
    // Equal start and end points give the whole outline; an arc has no fill, so everything below
    // the outline stays white.
    gdi_.Arc(dc_, 32 - 30000, 10, 32 + 30000, 60010, 0, 0, 0, 0);
    EXPECT_EQ(at(0, 11), kBlack);
    EXPECT_EQ(count(RECT{0, 12, 64, 48}, kWhite), 64 * 36);

    // The slice above the centre, seen far from the centre.
    gdi_.FillRect(dc_, RECT{0, 0, 64, 48}, gdi_.GetStockObject(WHITE_BRUSH));
    // Counter-clockwise from (30000, 0) to (-30000, 0) is the half above the centre at the origin,
    // so the bitmap sees none of it.
    gdi_.Pie(dc_, -30000, -30000, 30000, 30000, 30000, 0, -30000, 0);
    EXPECT_EQ(count(RECT{0, 0, 64, 48}, kWhite), 64 * 48);  // below the centre
    // Here the centre is (0, 30040), so the upper half spans rows 40 to 30040, and (10, 44) lies
    // inside the fill.
    gdi_.Pie(dc_, -30000, 40, 30000, 60040, 30000, 30040, -30000, 30040);
    EXPECT_EQ(at(10, 44), kBlue);

    // The ends lie near the limits of int, and their distance does not fit in an int, yet row 7
    // must be drawn across all 64 columns.
    gdi_.MoveTo(dc_, -2000000000, 7);
    gdi_.LineTo(dc_, 2000000000, 7);
    EXPECT_EQ(count(RECT{0, 7, 64, 8}, kBlack), 64);
    gdi_.MoveTo(dc_, -1000000, -1000000);
    gdi_.LineTo(dc_, 1000000, 1000000);
    // The diagonal passes through (20, 20) but not (20, 21).
    EXPECT_EQ(at(20, 20), kBlack);
    EXPECT_EQ(at(20, 21), kWhite);
}

TEST_F(GdiPrimitivesTest, OemFontTextHasOpaqueCellsOfEightBySixteen) {
    gdi_.SelectObject(dc_, gdi_.GetStockObject(OEM_FIXED_FONT));
    // Two characters of 8 x 16: the high word holds the height 16, the low word the width 2 x 8 =
    // 16.
    EXPECT_EQ(gdi_.GetTextExtent(dc_, "AB"), (16u << 16) | 16u);
    TEXTMETRIC metrics;
    ASSERT_TRUE(gdi_.GetTextMetrics(dc_, metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAveCharWidth, 8);
    EXPECT_EQ(metrics.tmCharSet, OEM_CHARSET);

    gdi_.FillRect(dc_, RECT{0, 0, 64, 48}, gdi_.GetStockObject(BLACK_BRUSH));
    gdi_.SetTextColor(dc_, kRed);
    gdi_.SetBkColor(dc_, kBlue);
    gdi_.TextOut(dc_, 8, 0, "\xDC");  // the lower half block of code page 437
    // The character's upper rows 0 to 6 show the background, 8 x 7 = 56 pixels; rows 8 to 15 show
    // the text colour, 8 x 8 = 64; columns 7 and 16 lie outside the cell.
    EXPECT_EQ(count(RECT{8, 0, 16, 7}, kBlue), 56);
    EXPECT_EQ(count(RECT{8, 8, 16, 16}, kRed), 64);
    EXPECT_EQ(at(7, 8), kBlack);
    EXPECT_EQ(at(16, 8), kBlack);
}

TEST_F(GdiPrimitivesTest, TransparentTextKeepsTheBackground) {
    gdi_.SelectObject(dc_, gdi_.GetStockObject(OEM_FIXED_FONT));
    gdi_.SetBkColor(dc_, kBlue);
    gdi_.SetBkMode(dc_, TRANSPARENT);
    gdi_.TextOut(dc_, 0, 0, "\xDC");
    // In transparent mode the background pixels keep the bitmap's white, and the glyph takes the
    // default black text colour.
    EXPECT_EQ(count(RECT{0, 0, 8, 7}, kWhite), 56);
    EXPECT_EQ(count(RECT{0, 8, 8, 16}, kBlack), 64);
}

}  // namespace
}  // namespace platform
