// The font tables against the display's own enumeration, and the styles made from the
// base font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen/fonts.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace platform;

// The tables are compared with a fresh enumeration, first of all faces and then of the heights of
// each kept face, in the order given. Only the first kFontFaces faces and the first kFontSizes
// heights per face are kept, and every slot past those counts is empty or zero.
TEST(Fonts, TablesHoldWhatTheEnumerationGaveUpToTheirLimits) {
    Session session;
    // The program only ends, so the tables checked below are the ones this run filled.
    ASSERT_EQ(session.run_source(".variables 0\n10 OP_END\n"), 0);
    const FontState& fonts = session.rt().fonts;
    Gdi& gdi = session.rt().platform.gdi();
    const HDC hdc = session.user().GetDC(HWND{});
    std::vector<std::string> faces;
    gdi.EnumFonts(
        hdc, std::nullopt,
        [&](const LOGFONT& font, const TEXTMETRIC&, int, LPARAM) {
            faces.emplace_back(font.lfFaceName.data());
            // Returning 1 lets the enumeration go on to the next font.
            return 1;
        },
        0);
    ASSERT_EQ(fonts.FontFaceCount, std::min<std::size_t>(faces.size(), kFontFaces));
    for (std::size_t face = 0; face < kFontFaces; ++face) {
        const std::string name = fonts.FontFaceTable[face].name.data();
        // Slots past FontFaceCount must hold an empty name and no sizes.
        if (face >= fonts.FontFaceCount) {
            EXPECT_EQ(name, "");
            EXPECT_EQ(fonts.FontSizeCount[face], 0);
            continue;
        }
        EXPECT_EQ(name, faces[face]);
        std::vector<std::int16_t> heights;
        gdi.EnumFonts(
            hdc, name,
            [&](const LOGFONT& font, const TEXTMETRIC&, int, LPARAM) {
                heights.push_back(font.lfHeight);
                return 1;
            },
            1);
        const std::size_t kept = std::min<std::size_t>(heights.size(), kFontSizes);
        ASSERT_EQ(fonts.FontSizeCount[face], kept) << name;
        for (std::size_t size = 0; size < kFontSizes; ++size) {
            EXPECT_EQ(fonts.FontSizeTable[face][size], size < kept ? heights[size] : 0);
        }
    }
    session.user().ReleaseDC(HWND{}, hdc);
}

// Each style is applied to the base font rather than on top of the last style, so bold taken after
// italic must equal, byte for byte, bold taken first.
TEST(Fonts, EachStyleStartsFromTheBaseFont) {
    Session session;
    ASSERT_EQ(session.run_source(".variables 0\n10 OP_END\n"), 0);
    Runtime& rt = session.rt();
    Gdi& gdi = rt.platform.gdi();
    select_fonts(rt, FontSelection{2, 1, 0});
    auto text_font = [&] {
        LOGFONT font;
        EXPECT_EQ(gdi.GetObject(rt.fonts.TextFont, font), 50);
        return font;
    };
    ApplyFontStyle(rt, 4);
    const LOGFONT bold = text_font();
    ApplyFontStyle(rt, 1);
    EXPECT_EQ(text_font().lfItalic, 1);
    ApplyFontStyle(rt, 4);
    const LOGFONT after_italic = text_font();
    EXPECT_EQ(after_italic.lfItalic, 0);
    EXPECT_EQ(after_italic.lfWeight, FW_BOLD);
    // memcmp covers the whole LOGFONT, so any field that italic left behind would show here.
    EXPECT_EQ(std::memcmp(&after_italic, &bold, sizeof bold), 0);
    // Style 5 leaves no TextFont, yet the selection still records 5.
    ApplyFontStyle(rt, 5);
    EXPECT_FALSE(rt.fonts.TextFont);
    EXPECT_EQ(rt.fonts.Selection.style, 5);
}

}  // namespace
}  // namespace kova::testing
