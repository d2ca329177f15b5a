// Text laid out byte by byte from a font's table lands where the font's own mapping of
// the whole text puts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text_layout.h"

namespace platform {
namespace {

// The fixed OEM font comes first, then every catalog face at each height it lists.
std::vector<LOGFONT> every_font() {
    std::vector<LOGFONT> fonts{FontCatalog::oem_fixed_font()};
    FontCatalog catalog;
    for (const FaceDescription& face : catalog.faces()) {
        for (const std::int16_t height : face.heights)
            fonts.push_back(FontCatalog::logical_font(face, height));
    }
    return fonts;
}

// Contains bytes 1..255 once each, ordinary text, an embedded NUL, one character and empty text.
std::vector<std::string> texts() {
    std::string every_byte;
    for (int byte = 1; byte < 256; ++byte)
        every_byte.push_back(static_cast<char>(byte));
    // A NUL ends the font's mapping early; the table must not run past it.
    return {every_byte, " 12345 lines of text", std::string("A\0B", 3), "W", ""};
}

TEST(TextLayoutTest, TheByteTablePlacesEveryGlyphAsTheFontsOwnMappingDoes) {
    FontCatalog catalog;
    for (const LOGFONT& logical : every_font()) {
        const auto font = catalog.realize(logical);
        for (const std::string& text : texts()) {
            // The start positions include fractional ones. EXPECT_EQ compares doubles exactly, so
            // the table must reproduce every position bit for bit.
            for (const double x : {0.0, 7.25, 613.1}) {
                SCOPED_TRACE(std::string(logical.lfFaceName.data()) + " height " +
                             std::to_string(logical.lfHeight) + " text of " +
                             std::to_string(text.size()) + " bytes from x " + std::to_string(x));
                // 13.5 is the baseline y. Glyphs::All keeps spaces, so the glyph count matches the
                // direct mapping.
                const Layout table = lay_out(*font, text, x, 13.5, Glyphs::All);
                const Layout direct = lay_out_directly(*font, text, x, 13.5);
                EXPECT_EQ(table.width, direct.width);
                // ASSERT stops before the loop indexes past the shorter vector.
                ASSERT_EQ(table.glyphs.size(), direct.glyphs.size());
                for (std::size_t i = 0; i < table.glyphs.size(); ++i) {
                    EXPECT_EQ(table.glyphs[i].index, direct.glyphs[i].index) << "glyph " << i;
                    EXPECT_EQ(table.glyphs[i].x, direct.glyphs[i].x) << "glyph " << i;
                    EXPECT_EQ(table.glyphs[i].y, direct.glyphs[i].y) << "glyph " << i;
                }
            }
        }
    }
}

TEST(TextLayoutTest, InkedGlyphsLeaveSpacesOutButThePenStillMovesPastThem) {
    FontCatalog catalog;
    const auto font = catalog.realize(FontCatalog::oem_fixed_font());
    // "A  B " has five bytes. Inked keeps only A and B, so inked[1] is all[3]. The width still
    // includes the trailing space's advance.
    const Layout all = lay_out(*font, "A  B ", 3, 12, Glyphs::All);
    const Layout inked = lay_out(*font, "A  B ", 3, 12, Glyphs::Inked);
    ASSERT_EQ(all.glyphs.size(), 5u);
    ASSERT_EQ(inked.glyphs.size(), 2u);
    EXPECT_EQ(inked.glyphs[0].x, all.glyphs[0].x);
    EXPECT_EQ(inked.glyphs[1].x, all.glyphs[3].x);
    EXPECT_EQ(inked.width, all.width);
    EXPECT_GT(inked.width, 0);
}

// Text is not drawn where it cannot reach the clip: the ink box must hold every pixel a
// glyph colours, overhanging accents and descenders included.
TEST(TextLayoutTest, EveryPixelTheGlyphsColourLiesInTheInkBox) {
    // Mixes descenders, a tall bar and two bytes above 127.
    const std::string text = "Wg|j\xC5_Q@\xDB";
    FontCatalog catalog;
    for (const LOGFONT& logical : every_font()) {
        SCOPED_TRACE(std::string(logical.lfFaceName.data()) + " height " +
                     std::to_string(logical.lfHeight));
        Gdi gdi;
        const HDC dc = gdi.CreateCompatibleDC(HDC{});
        const POINT size{320, 120};
        gdi.SelectObject(dc, gdi.CreateCompatibleBitmap(dc, size.x, size.y));
        // The white fill makes any non-white pixel ink.
        gdi.FillRect(dc, RECT{0, 0, size.x, size.y}, gdi.GetStockObject(WHITE_BRUSH));
        gdi.SelectObject(dc, gdi.CreateFontIndirect(logical));
        // Without TRANSPARENT, the text background would be painted and counted as coloured.
        gdi.SetBkMode(dc, TRANSPARENT);
        gdi.TextOut(dc, 20, 30, text);

        const auto font = catalog.realize(logical);
        // TextOut is given y 30 for the top of the text, while lay_out takes the baseline, hence
        // 30 plus the ascent.
        const Layout layout =
            lay_out(*font, text, 20, 30 + font->metrics().tmAscent, Glyphs::Inked);
        ASSERT_TRUE(layout.ink.has_value());
        int coloured = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (gdi.GetPixel(dc, x, y) == RGB(255, 255, 255)) continue;
                ++coloured;
                EXPECT_TRUE(PtInRect(*layout.ink, POINT{x, y})) << "pixel " << x << "," << y;
            }
        }
        // Guards against a font that draws nothing, which would pass the ink-box check trivially.
        EXPECT_GT(coloured, 0);
    }
}

}  // namespace
}  // namespace platform
