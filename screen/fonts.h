// Fonts for text at pixel positions: the faces and heights the display offers, read once
// into two tables, and the program's choice of face, size and style, from which the
// BaseFont and the TextFont are made.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace kova {

struct ScreenRuntime;

inline constexpr int kFontFaces = 10;
inline constexpr int kFontSizes = 20;
inline constexpr int kFontStyles = 5;  // plain, italic, underlined, struck out, bold

struct FontFace {
    std::array<char, 32> name{};  // NUL-terminated
    std::uint8_t charset = 0;
    std::uint8_t pitch_and_family = 0;
};

// Face and size count from 0; each number is kept as the program gave it, in range or not.
struct FontSelection {
    std::int16_t face = 0;
    std::int16_t size = 0;
    std::int16_t style = 0;
    friend bool operator==(const FontSelection&, const FontSelection&) = default;
};

struct FontState {
    std::array<FontFace, kFontFaces> FontFaceTable{};
    std::uint16_t FontFaceCount = 0;
    std::array<std::array<std::int16_t, kFontSizes>, kFontFaces> FontSizeTable{};
    std::array<std::uint16_t, kFontFaces> FontSizeCount{};
    FontSelection Selection;
    FontSelection SavedSelection;
    platform::HFONT BaseFont;
    platform::HFONT TextFont;  // none after a style outside 0 to 4
};

// The enumeration callback: user value 0 enters a face, 1 a height of the current face.
int ENUMFUNC(ScreenRuntime& rt, const platform::LOGFONT& font, const platform::TEXTMETRIC&,
             int font_type, platform::LPARAM data);
void EnumerateFontFaces(ScreenRuntime& rt, platform::HWND window);
void EnumerateFontSizes(ScreenRuntime& rt, platform::HWND window, int face);
// Once, at the first load: both tables, then the fonts of face 0, size 0, style 0.
void load_font_tables(ScreenRuntime& rt);

// Deletes `old` and makes the font of a face and size; numbers outside the tables give
// the font of an unfilled slot (no name, height 0).
platform::HFONT CreateBaseFont(ScreenRuntime& rt, int face, int size, platform::HFONT old);
// The TextFont: the BaseFont with one style; none for a style outside 0 to 4.
void ApplyFontStyle(ScreenRuntime& rt, int style);
// Both fonts made again from a selection, which becomes the current one.
void select_fonts(ScreenRuntime& rt, const FontSelection& selection);
void delete_fonts(ScreenRuntime& rt);

void SaveFontSelection(ScreenRuntime& rt);
void RestoreFontSelection(ScreenRuntime& rt);

// Height * 65536 + width of the text in `font`, drawn at (x, y) or only measured; 0 when
// the font cannot be selected. The text ends at its first 0 byte.
std::uint32_t DrawTextAt(ScreenRuntime& rt, int x, int y, std::string_view text,
                         platform::HFONT font, platform::HDC hdc);
std::uint32_t MeasureText(ScreenRuntime& rt, std::string_view text, platform::HFONT font,
                          platform::HDC hdc);

}  // namespace kova
