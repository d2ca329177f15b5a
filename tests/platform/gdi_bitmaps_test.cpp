// Bitmaps made from DIBs: monochrome ones and the colours they take when copied, DIB rows
// read back at 1 bit, and DIB rows drawn straight onto a device.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// RGBQUAD holds blue, green, red and a reserved zero in that order, so the channels are taken out
// of the COLORREF one by one.
constexpr RGBQUAD quad(COLORREF color) {
    return RGBQUAD{static_cast<std::uint8_t>(GetBValue(color)),
                   static_cast<std::uint8_t>(GetGValue(color)),
                   static_cast<std::uint8_t>(GetRValue(color)), 0};
}

// Only width, height, bit depth and colour table are set; a negative height asks for top-down
// rows, as DibToDeviceTest uses.
BITMAPINFO info_of(int width, int height, int bits, std::vector<RGBQUAD> colors = {}) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<std::uint16_t>(bits);
    info.bmiColors = std::move(colors);
    return info;
}

class GdiBitmapsTest : public ::testing::Test {
  protected:
    // dc_ stands in for a device, holding a white 16 x 8 colour bitmap; memory_ holds each bitmap
    // under test as a blit source or destination.
    GdiBitmapsTest() : dc_(gdi_.CreateCompatibleDC({})), memory_(gdi_.CreateCompatibleDC({})) {
        gdi_.SelectObject(dc_, gdi_.CreateCompatibleBitmap(dc_, 16, 8));
        gdi_.FillRect(dc_, RECT{0, 0, 16, 8}, gdi_.GetStockObject(WHITE_BRUSH));
    }

    // 4 x 1 pixels of 1 bit: 0 1 1 0.
    HBITMAP one_bit(std::vector<RGBQUAD> colors) {
        const BITMAPINFO info = info_of(4, 1, 1, std::move(colors));
        // Four 1-bit pixels fill the top four bits of the first byte; the remaining bits and bytes
        // pad the row to four bytes.
        const std::array<std::uint8_t, 4> bits = {0b01100000, 0, 0, 0};
        return gdi_.CreateDIBitmap(dc_, info.bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    }

    int bits_per_pixel(HBITMAP bitmap) const {
        BITMAP shape;
        gdi_.GetObject(bitmap, shape);
        return shape.bmBitsPixel;
    }

    COLORREF at(int x, int y) const { return gdi_.GetPixel(dc_, x, y); }

    Gdi gdi_;
    HDC dc_;
    HDC memory_;
};

TEST_F(GdiBitmapsTest, BlackThenWhiteTableMakesAMonochromeBitmapDrawnInTheDeviceColours) {
    // A table of black then white must give a 1-bit bitmap, whose 0 and 1 bits take the
    // destination's text and background colours when copied onto colour.
    const HBITMAP bitmap = one_bit({quad(kBlack), quad(kWhite)});
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bits_per_pixel(bitmap), 1);
    gdi_.SelectObject(memory_, bitmap);
    gdi_.SetTextColor(dc_, kRed);  // for 0 bits
    gdi_.SetBkColor(dc_, kBlue);   // for 1 bits
    gdi_.BitBlt(dc_, 0, 0, 4, 1, memory_, 0, 0, SRCCOPY);
    // Stretching 4 x 1 onto 8 x 2 doubles each pixel, so source pixel x covers columns 2x and 2x +
    // 1 of rows 2 and 3; the loop checks column 2x + 1 of row 3.
    gdi_.StretchBlt(dc_, 0, 2, 8, 2, memory_, 0, 0, 4, 1, SRCCOPY);
    const std::array<COLORREF, 4> expected = {kRed, kBlue, kBlue, kRed};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(at(x, 0), expected[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(at(2 * x + 1, 3), expected[static_cast<std::size_t>(x)]) << x;
    }
}

TEST_F(GdiBitmapsTest, OtherOneBitTablesKeepTheirColours) {
    for (const auto& colors :
         {std::vector<RGBQUAD>{quad(kWhite), quad(kBlack)},
          std::vector<RGBQUAD>{quad(kGreen), quad(kRed)}, std::vector<RGBQUAD>{quad(kBlack)}}) {
        const HBITMAP bitmap = one_bit(colors);
        // Any other table, including the reversed white then black, must give a 24-bit bitmap that
        // keeps the table's own colours whatever the text colour is.
        EXPECT_EQ(bits_per_pixel(bitmap), 24);
        gdi_.SelectObject(memory_, bitmap);
        gdi_.SetTextColor(dc_, kRed);
        gdi_.BitBlt(dc_, 0, 0, 4, 1, memory_, 0, 0, SRCCOPY);
        EXPECT_EQ(at(0, 0), RGB(colors[0].rgbRed, colors[0].rgbGreen, colors[0].rgbBlue));
        // Beyond a one-entry table the index is black.
        const COLORREF one = colors.size() > 1
                                 ? RGB(colors[1].rgbRed, colors[1].rgbGreen, colors[1].rgbBlue)
                                 : kBlack;
        EXPECT_EQ(at(1, 0), one);
    }
}

TEST_F(GdiBitmapsTest, ColourCopiedIntoMonochromeTurnsTheSourceBackgroundWhite) {
    const HBITMAP mono = one_bit({quad(kBlack), quad(kWhite)});
    gdi_.SelectObject(memory_, mono);
    gdi_.SetPixel(dc_, 0, 0, kGreen);
    gdi_.SetPixel(dc_, 1, 0, kRed);
    gdi_.SetPixel(dc_, 2, 0, kWhite);
    gdi_.SetBkColor(dc_, kGreen);
    // In a colour-to-monochrome copy, pixels equal to the source DC's background colour become
    // white and all others black: green gives white, while red and even white give black.
    gdi_.BitBlt(memory_, 0, 0, 3, 1, dc_, 0, 0, SRCCOPY);
    EXPECT_EQ(gdi_.GetPixel(memory_, 0, 0), kWhite);
    EXPECT_EQ(gdi_.GetPixel(memory_, 1, 0), kBlack);
    EXPECT_EQ(gdi_.GetPixel(memory_, 2, 0), kBlack);
}

TEST_F(GdiBitmapsTest, GetDIBitsAtOneBitGivesBlackAndWhite) {
    const HBITMAP mono = one_bit({quad(kBlack), quad(kWhite)});
    BITMAPINFO out = info_of(4, 1, 1);
    // With no bits buffer the call only fills in the header and colour table; one row of 4 bits
    // pads to 4 bytes, hence biSizeImage 4.
    EXPECT_EQ(gdi_.GetDIBits(dc_, mono, 0, 1, {}, out, DIB_RGB_COLORS), 1);
    EXPECT_EQ(out.bmiHeader.biSizeImage, 4u);
    ASSERT_EQ(out.bmiColors.size(), 2u);
    EXPECT_EQ(out.bmiColors[0].rgbRed, 0);
    EXPECT_EQ(out.bmiColors[1].rgbRed, 255);
    std::array<std::uint8_t, 4> bits{0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(gdi_.GetDIBits(dc_, mono, 0, 1, bits, out, DIB_RGB_COLORS), 1);
    // Only the top four bits hold pixels; the rest of the buffer is padding, whatever was in it
    // before.
    EXPECT_EQ(bits[0] & 0xF0, 0b01100000);

    // A colour bitmap: each pixel goes to the nearer of black and white.
    const HBITMAP colour = gdi_.CreateCompatibleBitmap(dc_, 3, 1);
    gdi_.SelectObject(memory_, colour);
    gdi_.SetPixel(memory_, 0, 0, RGB(200, 200, 200));
    gdi_.SetPixel(memory_, 1, 0, RGB(100, 100, 100));
    gdi_.SetPixel(memory_, 2, 0, kWhite);
    BITMAPINFO grey = info_of(3, 1, 1);
    std::array<std::uint8_t, 4> read{};
    // Grey 200 is nearer white and gives 1, grey 100 is nearer black and gives 0, and white gives
    // 1, so the top three bits read 101.
    EXPECT_EQ(gdi_.GetDIBits(dc_, colour, 0, 1, read, grey, DIB_RGB_COLORS), 1);
    EXPECT_EQ(read[0] & 0xE0, 0b10100000);
}

// 1 x 4 pixels, 24 bits, stored rows from the first: red, green, blue, black.
class DibToDeviceTest : public GdiBitmapsTest {
  protected:
    void draw(int height_sign, int y, int height, int source_y) {
        const BITMAPINFO info = info_of(1, 4 * height_sign, 24);
        const std::array<std::uint8_t, 16> rows = {0,   0, 255, 0, 0, 255, 0, 0,
                                                   255, 0, 0,   0, 0, 0,   0, 0};
        gdi_.SetDIBitsToDevice(dc_, 0, y, 1, height, 0, source_y, 0, 4, rows, info, DIB_RGB_COLORS);
    }
};

// Bottom-up, the first stored row (red) is the picture's lowest, so from top to bottom the picture
// reads black, blue, green, red.
TEST_F(DibToDeviceTest, BottomUpSourceOriginCountsFromTheLowestRow) {
    draw(1, 0, 2, 0);  // the lowest two rows, upright: green above red
    EXPECT_EQ(at(0, 0), kGreen);
    EXPECT_EQ(at(0, 1), kRed);
    draw(1, 4, 2, 2);  // the upper two
    EXPECT_EQ(at(0, 4), kBlack);
    EXPECT_EQ(at(0, 5), kBlue);
    EXPECT_EQ(at(0, 6), kWhite);  // nothing below
}

// Top-down, the stored order is the picture's order, so source row 1 is green and row 2 blue.
TEST_F(DibToDeviceTest, TopDownSourceOriginCountsFromTheTopRow) {
    draw(-1, 0, 2, 1);
    EXPECT_EQ(at(0, 0), kGreen);
    EXPECT_EQ(at(0, 1), kBlue);
}

}  // namespace
}  // namespace platform
