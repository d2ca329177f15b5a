/*
 * Keeps the main window's 80-column text screen: a byte buffer of character codes, a cursor and
 * colours, mirrored in the window through GDI calls and to the terminal echo. PutText is the write
 * path: it scrolls a cursor left below LastRow, stores the bytes, draws them and moves the cursor,
 * while PutTextAt stores and draws at a fixed cell. RepaintText redraws from the buffer alone, in
 * the colours current at paint time. compute_last_row divides by CellHeight, which
 * load_screen_font measures, so the font is loaded first.
 */
#include "screen/text_screen.h"

#include <algorithm>

#include "screen/screen_runtime.h"

namespace kova {
namespace {

using namespace platform;

constexpr std::uint8_t kBlank = 0x20;

constexpr std::array<COLORREF, kPaletteSize> kInitialPalette = {
    RGB(0, 0, 0),     RGB(0, 0, 168),    RGB(0, 168, 0),    RGB(0, 168, 168),
    RGB(168, 0, 0),   RGB(168, 0, 168),  RGB(168, 84, 0),   RGB(168, 168, 168),
    RGB(84, 84, 84),  RGB(84, 84, 255),  RGB(84, 255, 84),  RGB(84, 255, 255),
    RGB(255, 84, 84), RGB(255, 84, 255), RGB(255, 255, 84), RGB(255, 255, 255)};

// Copies text into the cells from (row, column) on: past column 80 it runs on into the
// next row; cells outside the buffer are dropped.
void store_cells(TextScreenState& screen, int column, int row, std::string_view text) {
    // Example: row 2, column 1 is cell 80; a column past 80 lands in the following row.
    long cell = static_cast<long>(kTextColumns) * (row - 1) + (column - 1);
    for (const char ch : text) {
        // A cell outside the buffer is skipped, yet the index still advances, so the rest of the
        // text keeps its place.
        if (cell >= 0 && cell < static_cast<long>(screen.TextBuffer.size())) {
            screen.TextBuffer[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(ch);
        }
        ++cell;
    }
}

std::string_view row_text(const TextScreenState& screen, int row) {
    // Expects a row from 1 to kTextRows; the view covers all 80 cells, blanks included.
    const auto* start = screen.TextBuffer.data() + kTextColumns * (row - 1);
    return {reinterpret_cast<const char*>(start), kTextColumns};
}

// Scrolls the window and the buffer up one row; rows that come into view from below
// the window's edge are drawn at once.
void scroll_screen(ScreenRuntime& rt) {
    TextScreenState& screen = rt.screen;
    WindowManager& user = rt.platform.user();
    RECT client;
    user.GetClientRect(rt.host.MainWindow, client);
    const int client_height = client.bottom - client.top;
    // Only whole rows count; a partly shown row below them is left out.
    int visible = client_height / screen.CellHeight;
    // The window's pixels move up one cell before the buffer does, keeping both in step.
    user.ScrollWindow(rt.host.MainWindow, 0, -screen.CellHeight, &client, nullptr);
    ScrollText(screen);
    visible = std::min<int>(visible, screen.LastRow);
    // Example: 10 rows fit and LastRow is 25: after the scroll row 10 holds what was row 11 and is
    // drawn, and row 11 too when a partial row shows below it. Nothing is drawn when every row
    // fits or no whole row does.
    if (visible == screen.LastRow || visible < 1) return;
    draw_cells(rt, 1, visible, row_text(screen, visible));
    if (visible * screen.CellHeight != client_height) {
        draw_cells(rt, 1, visible + 1, row_text(screen, visible + 1));
    }
}

}  // namespace

void draw_cells(ScreenRuntime& rt, int column, int row, std::string_view text) {
    WindowManager& user = rt.platform.user();
    const HDC hdc = user.GetDC(rt.host.MainWindow);
    // Without a device context nothing is drawn; the buffer is not touched here anyway.
    if (!hdc) return;
    const TextScreenState& screen = rt.screen;
    Gdi& gdi = rt.platform.gdi();
    gdi.SelectObject(hdc, screen.ScreenFont);
    gdi.SetBkColor(hdc, screen.BackColor);
    gdi.SetTextColor(hdc, screen.TextColor);
    // Example: column 3, row 2 with 8 by 16 cells starts at x 16, y 16.
    gdi.TextOut(hdc, (column - 1) * screen.CellWidth, (row - 1) * screen.CellHeight, text);
    user.ReleaseDC(rt.host.MainWindow, hdc);
}

TextScreenState::TextScreenState() : Palette(kInitialPalette) {
    // A fresh screen is all blanks, and every output window erases with the default background
    // until its first CLS.
    TextBuffer.fill(kBlank);
    WindowBackColor.fill(DefaultBackColor);
}

void scroll_pending_row(ScreenRuntime& rt) {
    TextCursor& cursor = rt.screen.cursor;
    // One scroll puts the cursor on LastRow, however far below it was.
    if (cursor.row <= rt.screen.LastRow) return;
    cursor.row = rt.screen.LastRow;
    scroll_screen(rt);
}

void PutText(ScreenRuntime& rt, std::string_view text, LineEnd end) {
    TextScreenState& screen = rt.screen;
    // From the first write on, RepaintText draws the buffer.
    screen.TextWritten = true;
    scroll_pending_row(rt);
    TextCursor& cursor = screen.cursor;
    store_cells(screen, cursor.column, cursor.row, text);
    draw_cells(rt, cursor.column, cursor.row, text);
    // A row the text fills ends on the screen only; the terminal wraps by itself.
    echo_printed(rt, text);
    if (end == LineEnd::NextRow) {
        ++cursor.row;
        cursor.column = 1;
    } else {
        // The column may pass 80 here; the next write then continues in the following row through
        // store_cells's running index.
        cursor.column = static_cast<std::int16_t>(cursor.column + text.size());
    }
}

void PutTextAt(ScreenRuntime& rt, int column, int row, std::string_view text) {
    store_cells(rt.screen, column, row, text);
    draw_cells(rt, column, row, text);
}

void ScrollText(TextScreenState& screen) {
    auto& buffer = screen.TextBuffer;
    // Each row moves up one: row 1 is lost and every other row takes the place above it.
    std::copy(buffer.begin() + kTextColumns, buffer.end(), buffer.begin());
    const auto last =
        buffer.begin() + kTextColumns * (std::clamp<int>(screen.LastRow, 1, kTextRows) - 1);
    std::fill_n(last, kTextColumns, kBlank);
}

void RepaintText(ScreenRuntime& rt, HDC hdc, const RECT& area) {
    const TextScreenState& screen = rt.screen;
    if (!screen.TextWritten) return;
    Gdi& gdi = rt.platform.gdi();
    gdi.SelectObject(hdc, screen.ScreenFont);
    gdi.SetBkColor(hdc, screen.BackColor);
    gdi.SetTextColor(hdc, screen.TextColor);
    // The rows that touch the area, and one more on each side for glyphs that overhang.
    const int first_row = std::max(1, area.top / screen.CellHeight);
    const int last_row = std::min<int>(screen.LastRow, area.bottom / screen.CellHeight + 2);
    for (int row = first_row; row <= last_row; ++row) {
        const std::string_view text = row_text(screen, row);
        // A row is drawn from its first to its last non-blank cell; an all-blank row draws
        // nothing, and the erased background shows.
        const auto first = text.find_first_not_of(static_cast<char>(kBlank));
        if (first == std::string_view::npos) continue;
        const auto last = text.find_last_not_of(static_cast<char>(kBlank));
        gdi.TextOut(hdc, static_cast<int>(first) * screen.CellWidth, (row - 1) * screen.CellHeight,
                    text.substr(first, last - first + 1));
    }
}

void clear_text_screen(TextScreenState& screen) {
    screen.TextBuffer.fill(kBlank);
    // The cursor goes back to its defaults, row 1, column 1.
    screen.cursor = TextCursor{};
}

void reset_text_metrics(ScreenRuntime& rt) {
    TextScreenState& screen = rt.screen;
    WindowManager& user = rt.platform.user();
    Gdi& gdi = rt.platform.gdi();
    const HDC hdc = user.GetDC(rt.host.MainWindow);
    if (!hdc) return;
    // The colours become the fresh device context's defaults, replacing any that COLOR set.
    screen.TextColor = gdi.GetTextColor(hdc);
    screen.BackColor = gdi.GetBkColor(hdc);
    TEXTMETRIC metrics;
    gdi.GetTextMetrics(hdc, metrics);
    // The system font is measured while the context still holds its default font; only then is the
    // screen font selected and measured.
    screen.SystemCellWidth = metrics.tmAveCharWidth;
    screen.SystemCellHeight = metrics.tmHeight + metrics.tmExternalLeading;
    gdi.SelectObject(hdc, screen.ScreenFont);
    gdi.GetTextMetrics(hdc, metrics);
    // At least 1, since the cell height divides pixel sizes in the scroll, the repaint and the row
    // count.
    screen.CellWidth = std::max(1, metrics.tmAveCharWidth);
    screen.CellHeight = std::max(1, metrics.tmHeight + metrics.tmExternalLeading);
    user.ReleaseDC(rt.host.MainWindow, hdc);
}

void map_palette(ScreenRuntime& rt) {
    WindowManager& user = rt.platform.user();
    const HDC hdc = user.GetDC(rt.host.MainWindow);
    if (!hdc) return;
    for (COLORREF& color : rt.screen.Palette)
        color = rt.platform.gdi().GetNearestColor(hdc, color);
    user.ReleaseDC(rt.host.MainWindow, hdc);
}

void load_screen_font(ScreenRuntime& rt) {
    rt.screen.ScreenFont = rt.platform.gdi().GetStockObject(OEM_FIXED_FONT);
    reset_text_metrics(rt);
}

void compute_last_row(ScreenRuntime& rt) {
    const WindowManager& user = rt.platform.user();
    // Full-screen client height less one menu bar, divided by the cell height, less one row,
    // clamped to 1 to 35: 748 - 20 = 728, divided by 16 is 45, less 1 is 44, clamped to 35.
    const int rows = (user.GetSystemMetrics(SM_CYFULLSCREEN) - user.GetSystemMetrics(SM_CYMENU)) /
                         rt.screen.CellHeight -
                     1;
    rt.screen.LastRow = static_cast<std::int16_t>(std::clamp(rows, 1, kTextRows));
}

}  // namespace kova
