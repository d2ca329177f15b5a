/*
 * Fills the font tables by enumerating fonts through GDI, and builds the two fonts that text is
 * drawn with. The first is a base font made from the selected face and size. The second is a
 * TextFont derived from the base font with the selected style. load_font_tables enumerates the
 * faces, then sets Selection.face before each size enumeration so that ENUMFUNC knows which row to
 * fill. Each select_fonts call rebuilds BaseFont and then TextFont from it, deleting the fonts
 * they replace.
 */
#include "screen/fonts.h"

#include <algorithm>
#include <cstring>

#include "screen/screen_runtime.h"

namespace kova {
namespace {

using namespace platform;

// The kind travels as the enumeration's LPARAM, and ENUMFUNC reads it from the low 16 bits.
enum EnumerationKind : LPARAM { kFaces = 0, kSizes = 1 };

bool in_range(int number, int count) {
    return number >= 0 && number < count;
}

// The text up to its first 0 byte, where drawing would stop anyway.
std::string_view up_to_zero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

void enumerate(ScreenRuntime& rt, HWND window, std::optional<std::string_view> face,
               EnumerationKind kind) {
    WindowManager& user = rt.platform.user();
    const HDC hdc = user.GetDC(window);
    // Each font found is passed to ENUMFUNC, with `kind` as its data.
    rt.platform.gdi().EnumFonts(
        hdc, face,
        [&rt](const LOGFONT& font, const TEXTMETRIC& metrics, int type, LPARAM data) {
            return ENUMFUNC(rt, font, metrics, type, data);
        },
        kind);
    user.ReleaseDC(window, hdc);
}

std::uint32_t extent_in(ScreenRuntime& rt, std::string_view text, HFONT font, HDC hdc,
                        std::optional<POINT> drawn_at) {
    Gdi& gdi = rt.platform.gdi();
    const HGDIOBJ previous = gdi.SelectObject(hdc, font);
    // A font that cannot be selected measures 0 and draws nothing.
    if (!previous) return 0;
    text = up_to_zero(text);
    const std::uint32_t extent = gdi.GetTextExtent(hdc, text);
    if (drawn_at) gdi.TextOut(hdc, drawn_at->x, drawn_at->y, text);
    // The previous font is put back so that the caller's DC is left as it was.
    gdi.SelectObject(hdc, previous);
    return extent;
}

}  // namespace

int ENUMFUNC(ScreenRuntime& rt, const LOGFONT& font, const TEXTMETRIC&, int, LPARAM data) {
    FontState& fonts = rt.fonts;
    if ((data & 0xFFFF) == kFaces) {
        // Returning 0 ends the enumeration once the face table is full.
        if (fonts.FontFaceCount >= kFontFaces) return 0;
        FontFace& entry = fonts.FontFaceTable[fonts.FontFaceCount];
        // The entry is cleared first and at most size − 1 characters are copied, so the name stays
        // 0-terminated and a longer name is cut.
        entry.name = {};
        const std::size_t length =
            std::min(std::strlen(font.lfFaceName.data()), entry.name.size() - 1);
        std::copy_n(font.lfFaceName.begin(), length, entry.name.begin());
        entry.charset = font.lfCharSet;
        entry.pitch_and_family = font.lfPitchAndFamily;
        // The nonzero count returned lets the enumeration go on.
        return ++fonts.FontFaceCount;
    }
    // Size enumeration fills the row of Selection.face, which load_font_tables sets before each
    // face. A face outside the table stops the enumeration.
    const int face = fonts.Selection.face;
    if (!in_range(face, kFontFaces)) return 0;
    std::uint16_t& count = fonts.FontSizeCount[static_cast<std::size_t>(face)];
    if (count >= kFontSizes) return 0;
    fonts.FontSizeTable[static_cast<std::size_t>(face)][count] = font.lfHeight;
    return ++count;
}

void EnumerateFontFaces(ScreenRuntime& rt, HWND window) {
    // Faces are counted again from 0, so a second enumeration overwrites the table from its start.
    rt.fonts.FontFaceCount = 0;
    enumerate(rt, window, std::nullopt, kFaces);
}

void EnumerateFontSizes(ScreenRuntime& rt, HWND window, int face) {
    if (!in_range(face, kFontFaces)) return;
    const FontFace& entry = rt.fonts.FontFaceTable[static_cast<std::size_t>(face)];
    // Only fonts with this entry's stored name are enumerated.
    enumerate(rt, window, std::string_view(entry.name.data()), kSizes);
}

void load_font_tables(ScreenRuntime& rt) {
    FontState& fonts = rt.fonts;
    EnumerateFontFaces(rt, rt.host.MainWindow);
    for (int face = 0; face < fonts.FontFaceCount; ++face) {
        fonts.Selection.face = static_cast<std::int16_t>(face);
        EnumerateFontSizes(rt, rt.host.MainWindow, face);
    }
    // The enumeration changed Selection.face, so this resets the selection to the default and
    // builds the fonts for it.
    select_fonts(rt, FontSelection{});
}

HFONT CreateBaseFont(ScreenRuntime& rt, int face, int size, HFONT old) {
    Gdi& gdi = rt.platform.gdi();
    // The old base font is deleted first, even if the new one cannot be made.
    if (old) gdi.DeleteObject(old);
    const FontState& fonts = rt.fonts;
    // A face or size outside the tables gives an empty entry and a height of 0.
    const FontFace entry = in_range(face, kFontFaces)
                               ? fonts.FontFaceTable[static_cast<std::size_t>(face)]
                               : FontFace{};
    const int height =
        in_range(face, kFontFaces) && in_range(size, kFontSizes)
            ? fonts.FontSizeTable[static_cast<std::size_t>(face)][static_cast<std::size_t>(size)]
            : 0;
    return gdi.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, entry.charset, 0, 0, 0,
                          entry.pitch_and_family, std::string_view(entry.name.data()));
}

void ApplyFontStyle(ScreenRuntime& rt, int style) {
    Gdi& gdi = rt.platform.gdi();
    FontState& fonts = rt.fonts;
    // The style is stored even when it is out of range; in that case TextFont stays null.
    fonts.Selection.style = static_cast<std::int16_t>(style);
    if (fonts.TextFont) gdi.DeleteObject(std::exchange(fonts.TextFont, HFONT{}));
    if (!in_range(style, kFontStyles)) return;
    // Each style starts again from the base font: styles do not combine.
    LOGFONT working;
    // Style 0 gets a plain copy of the base font.
    gdi.GetObject(fonts.BaseFont, working);
    switch (style) {
        case 1:
            working.lfItalic = 1;
            break;
        case 2:
            working.lfUnderline = 1;
            break;
        case 3:
            working.lfStrikeOut = 1;
            break;
        case 4:
            working.lfWeight = FW_BOLD;
            break;
        default:
            break;
    }
    fonts.TextFont = gdi.CreateFontIndirect(working);
}

void select_fonts(ScreenRuntime& rt, const FontSelection& selection) {
    FontState& fonts = rt.fonts;
    fonts.Selection = selection;
    // BaseFont is rebuilt before ApplyFontStyle, because the style copies it.
    fonts.BaseFont = CreateBaseFont(rt, selection.face, selection.size, fonts.BaseFont);
    ApplyFontStyle(rt, selection.style);
}

void delete_fonts(ScreenRuntime& rt) {
    Gdi& gdi = rt.platform.gdi();
    FontState& fonts = rt.fonts;
    if (fonts.BaseFont) gdi.DeleteObject(std::exchange(fonts.BaseFont, HFONT{}));
    if (fonts.TextFont) gdi.DeleteObject(std::exchange(fonts.TextFont, HFONT{}));
}

void SaveFontSelection(ScreenRuntime& rt) {
    rt.fonts.SavedSelection = rt.fonts.Selection;
}

void RestoreFontSelection(ScreenRuntime& rt) {
    // Only the selection is put back; the fonts are not rebuilt until select_fonts runs.
    rt.fonts.Selection = rt.fonts.SavedSelection;
}

std::uint32_t DrawTextAt(ScreenRuntime& rt, int x, int y, std::string_view text, HFONT font,
                         HDC hdc) {
    return extent_in(rt, text, font, hdc, POINT{x, y});
}

std::uint32_t MeasureText(ScreenRuntime& rt, std::string_view text, HFONT font, HDC hdc) {
    return extent_in(rt, text, font, hdc, std::nullopt);
}

}  // namespace kova
