// The 80-column text screen of the main window: its character memory, cursor and
// colours, and the operations that write to it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "screen/terminal_echo.h"

namespace kova {

struct ScreenRuntime;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 35;
inline constexpr int kPaletteSize = 16;
// Entry 0 is the main window; program dialogs and windows follow.
inline constexpr int kOutputWindows = 11;

struct TextCursor {
    std::int16_t row = 1;     // may be LastRow + 1: the next output scrolls first
    std::int16_t column = 1;  // may pass 80
};

struct TextScreenState {
    // Raw character codes, row after row; no attributes: a repaint draws every row in
    // the colours current then.
    std::array<std::uint8_t, kTextColumns * kTextRows> TextBuffer;
    TextCursor cursor;
    std::int16_t LastRow = kTextRows;
    std::array<platform::COLORREF, kPaletteSize> Palette;
    platform::COLORREF TextColor = platform::RGB(0, 0, 0);
    platform::COLORREF BackColor = platform::RGB(255, 255, 255);
    std::uint8_t ColorByte = 0;  // foreground * 16 + background of the last COLOR
    bool ZoneFlag = false;       // a comma has moved the cursor to a print zone
    bool TextWritten = false;    // the repaint draws text only once something was written

    platform::HFONT ScreenFont;
    int CellWidth = 8;
    int CellHeight = 16;
    // Control geometry is measured in cells of the system font.
    int SystemCellWidth = 8;
    int SystemCellHeight = 16;

    // The background each output window erases with: BackColor at its last CLS.
    std::array<platform::COLORREF, kOutputWindows> WindowBackColor;
    platform::COLORREF DefaultBackColor = platform::RGB(255, 255, 255);
    TerminalEcho echo;

    TextScreenState();
};

enum class LineEnd { Stay, NextRow };

// Writes `text` at the cursor and draws it; a cursor below the last row scrolls first.
// With LineEnd::NextRow the cursor moves to column 1 of the next row, otherwise past
// the text.
void PutText(ScreenRuntime& rt, std::string_view text, LineEnd end);
// Writes and draws `text` at a cell without moving the cursor.
void PutTextAt(ScreenRuntime& rt, int column, int row, std::string_view text);
// Draws `text` at a cell with the screen font and colours; the TextBuffer stays as it is.
void draw_cells(ScreenRuntime& rt, int column, int row, std::string_view text);
// Moves the TextBuffer up one row and blanks the last row.
void ScrollText(TextScreenState& screen);
// A cursor below the last row is put on it and the screen scrolls one row.
void scroll_pending_row(ScreenRuntime& rt);
// The main window's WM_PAINT part: draws the non-blank stretch of every row that touches
// the area to paint.
void RepaintText(ScreenRuntime& rt, platform::HDC hdc, const platform::RECT& area);

// Blanks the TextBuffer and homes the cursor.
void clear_text_screen(TextScreenState& screen);
// Takes the default colours of a fresh device context and measures the screen font and
// the system font.
void reset_text_metrics(ScreenRuntime& rt);

// Load steps: the palette as the display shows it, the OEM screen font with its
// metrics, and the number of text rows a maximized window holds.
void map_palette(ScreenRuntime& rt);
void load_screen_font(ScreenRuntime& rt);
void compute_last_row(ScreenRuntime& rt);

}  // namespace kova
