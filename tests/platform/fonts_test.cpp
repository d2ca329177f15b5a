// Font enumeration and logical fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

class FontsTest : public ::testing::Test {
  protected:
    FontsTest() : dc_(gdi_.CreateCompatibleDC(HDC{})) {}

    // faces() enumerates with no face name and gathers every reported face name in the order
    // given; the callback returns 1 so the enumeration runs to its end.
    std::vector<std::string> faces() {
        std::vector<std::string> names;
        gdi_.EnumFonts(
            dc_, std::nullopt,
            [&](const LOGFONT& font, const TEXTMETRIC&, int, LPARAM data) {
                // The 0 passed as the last argument of EnumFonts must reach each callback
                // unchanged as its data.
                EXPECT_EQ(data, 0);
                names.emplace_back(font.lfFaceName.data());
                return 1;
            },
            0);
        return names;
    }

    Gdi gdi_;
    HDC dc_;
};

TEST_F(FontsTest, FacesComeInAFixedOrderWithTheTerminalFontSecond) {
    const std::vector<std::string> first = faces();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], "System");
    EXPECT_EQ(first[1], "Terminal");
    // A second enumeration must give the same list, and so must one made after another Gdi
    // instance exists, so the order must not depend on the number of Gdi instances.
    EXPECT_EQ(faces(), first);
    Gdi another;
    EXPECT_EQ(faces(), first);
}

TEST_F(FontsTest, AFaceEnumeratesItsHeightsAndAZeroAnswerStops) {
    std::vector<int> heights;
    std::vector<int> charsets;
    const auto collect = [&](const LOGFONT& font, const TEXTMETRIC& metrics, int, LPARAM) {
        heights.push_back(font.lfHeight);
        charsets.push_back(font.lfCharSet);
        EXPECT_EQ(metrics.tmHeight, font.lfHeight);
        return 1;
    };
    // The face is asked for in lower case here and as "Helv" below, and both must be found, so
    // face names must match regardless of case.
    gdi_.EnumFonts(dc_, "helv", collect, 1);
    ASSERT_GT(heights.size(), 1u);
    // Each reported entry is one height of the face, and the heights must arrive from smallest to
    // largest.
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    EXPECT_EQ(charsets.front(), ANSI_CHARSET);

    int calls = 0;
    // The callback answers 0 on its second call; enumeration must stop there, and EnumFonts must
    // return that 0.
    EXPECT_EQ(gdi_.EnumFonts(
                  dc_, "Helv", [&](auto&&...) { return ++calls == 2 ? 0 : 1; }, 1),
              0);
    EXPECT_EQ(calls, 2);
    heights.clear();
    // An unknown face must produce no callbacks at all.
    gdi_.EnumFonts(dc_, "No Such Face", collect, 1);
    EXPECT_TRUE(heights.empty());
}

TEST_F(FontsTest, CreatedFontKeepsItsLogicalRecordAndDrawsItsStyle) {
    // A negative height asks for the character height, so the test only expects the selected
    // font's cell to be at least 20 tall rather than exactly 20.
    const HFONT font = gdi_.CreateFont(-20, 0, 0, 0, FW_BOLD, 1, 1, 1, ANSI_CHARSET, 0, 0, 0,
                                       VARIABLE_PITCH | FF_ROMAN, "Tms Rmn");
    LOGFONT record;
    ASSERT_EQ(gdi_.GetObject(font, record), 50);
    EXPECT_EQ(record.lfHeight, -20);
    EXPECT_EQ(record.lfWeight, FW_BOLD);
    EXPECT_EQ(record.lfItalic, 1);
    EXPECT_EQ(record.lfUnderline, 1);
    EXPECT_EQ(record.lfStrikeOut, 1);
    EXPECT_STREQ(record.lfFaceName.data(), "Tms Rmn");

    gdi_.SelectObject(dc_, font);
    TEXTMETRIC metrics;
    ASSERT_TRUE(gdi_.GetTextMetrics(dc_, metrics));
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
    EXPECT_EQ(metrics.tmItalic, 1);
    EXPECT_GE(metrics.tmHeight, 20);
    const auto extent = gdi_.GetTextExtent(dc_, "Hello");
    // The extent packs the height into the high 16 bits and the width into the low 16 bits; five
    // characters must be wider than 20.
    EXPECT_EQ(static_cast<int>(extent >> 16), metrics.tmHeight);
    EXPECT_GT(extent & 0xFFFF, 20u);
}

TEST_F(FontsTest, PositiveHeightIsTheCellHeight) {
    for (int height : {13, 16, 27}) {
        gdi_.SelectObject(dc_, gdi_.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0,
                                               0, 0, 0, "Helv"));
        // A positive height must give exactly that cell height: for 13, the extent's high word
        // must be 13.
        EXPECT_EQ(gdi_.GetTextExtent(dc_, "x") >> 16, static_cast<unsigned>(height)) << height;
    }
}

}  // namespace
}  // namespace platform
