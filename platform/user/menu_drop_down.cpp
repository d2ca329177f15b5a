// A drop-down menu on the screen: a borderless pop-up window of its own that lists the
// items, with check marks, grey items and separators.
#include <algorithm>

#include "platform/user/menu_text.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

constexpr int kCheckColumn = 16;   // room for the check mark left of the texts
constexpr int kRightPadding = 16;  // blank right of the longest text
constexpr int kSeparatorHeight = 7;
constexpr int kItemPadding = 2;  // above and below each text

// Creates and deletes a brush on each call, so no brush outlives a fill.
void fill(Gdi& gdi, HDC hdc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = gdi.CreateSolidBrush(color);
    gdi.FillRect(hdc, rect, brush);
    gdi.DeleteObject(brush);
}

// Draws a tick two pixels thick: a short stroke three pixels down-right from the row's middle,
// then a long stroke up-right. The previous pen is put back before the new one is deleted.
void draw_check_mark(Gdi& gdi, HDC hdc, int x, int middle, COLORREF ink) {
    const HPEN pen = gdi.CreatePen(PS_SOLID, 1, ink);
    const HGDIOBJ old = gdi.SelectObject(hdc, pen);
    for (int thick = 0; thick < 2; ++thick) {
        gdi.MoveTo(hdc, x, middle + thick);
        gdi.LineTo(hdc, x + 3, middle + 3 + thick);
        gdi.LineTo(hdc, x + 10, middle - 4 + thick);
    }
    gdi.SelectObject(hdc, old);
    gdi.DeleteObject(pen);
}

}  // namespace

// Gives row rectangles in the drop-down's client coordinates and the window size through `size`.
// Rows stack from y = 1 inside a one-pixel frame. A separator takes kSeparatorHeight, and a text
// row takes its text height plus twice kItemPadding. For example, with the widest text at 60 and
// one 16-pixel row, the width is 92, the row is {1,1,93,21} and the size is {94,22}. An unknown
// menu gives no rows and a 2x2 frame.
std::vector<RECT> WindowManager::drop_down_layout(HMENU menu, POINT& size) {
    std::vector<RECT> rows;
    const Menu* found = find_menu(menu);
    size = POINT{2, 2};
    if (!found) return rows;
    const HDC hdc = menu_font_dc();
    int y = 1;
    int widest = 0;
    for (const MenuItem& item : found->items) {
        int height = kSeparatorHeight;
        if (!item.separator()) {
            const std::uint32_t extent = gdi_.GetTextExtent(hdc, menu_label(item.text).shown);
            widest = std::max(widest, static_cast<int>(extent & 0xFFFF));
            height = static_cast<int>(extent >> 16) + 2 * kItemPadding;
        }
        // The right edge is left at 0 until the widest text is known.
        rows.push_back(RECT{1, y, 0, y + height});
        y += height;
    }
    ReleaseDC(HWND{}, hdc);
    // Every row shares one width, so highlights span the whole drop-down.
    const int width = kCheckColumn + widest + kRightPadding;
    for (RECT& row : rows)
        row.right = 1 + width;
    size = POINT{width + 2, y + 1};
    return rows;
}

// Draws only while this window is the tracked drop-down. Otherwise BeginPaint and EndPaint just
// end the paint request. The frame colour fills everything, then the menu colour is laid one pixel
// inset, leaving the border.
void WindowManager::paint_drop_down(HWND hwnd) {
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, paint);
    if (!hdc || !tracking_ || tracking_->drop_down != hwnd) {
        EndPaint(hwnd, paint);
        return;
    }
    RECT client;
    GetClientRect(hwnd, client);
    fill(gdi_, hdc, client, GetSysColor(COLOR_WINDOWFRAME));
    fill(gdi_, hdc, RECT{1, 1, client.right - 1, client.bottom - 1}, GetSysColor(COLOR_MENU));
    gdi_.SelectObject(hdc, gdi_.GetStockObject(SYSTEM_FONT));
    gdi_.SetBkMode(hdc, TRANSPARENT);
    POINT size;
    // The layout is recomputed on each paint from the same function menu_hit uses, so the drawn
    // rows match the rows that are hit.
    const std::vector<RECT> rows = drop_down_layout(tracking_->drop_menu, size);
    const Menu* menu = find_menu(tracking_->drop_menu);
    for (std::size_t i = 0; menu && i < rows.size() && i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT& row = rows[i];
        const int middle = (row.top + row.bottom) / 2;
        if (item.separator()) {
            fill(gdi_, hdc, RECT{row.left, middle, row.right, middle + 1},
                 GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        COLORREF ink = GetSysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        // The tracked index is the lit row; -1 lights none.
        if (static_cast<int>(i) == tracking_->item) {
            fill(gdi_, hdc, row, GetSysColor(COLOR_HIGHLIGHT));
            if (!(item.flags & MF_GRAYED)) ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        gdi_.SetTextColor(hdc, ink);
        if (item.flags & MF_CHECKED) draw_check_mark(gdi_, hdc, row.left + 3, middle, ink);
        draw_menu_label(gdi_, hdc, row.left + kCheckColumn, row.top + kItemPadding,
                        menu_label(item.text));
    }
    EndPaint(hwnd, paint);
}

// Places the drop-down with its left edge under the title and its top at the client origin, just
// below the bar. If the title index is out of range, it aligns with the client's left edge. For
// example, on a 640-wide screen a 100-wide drop-down under a title at x = 600 moves to x = 540.
// One that overflows the bottom goes above the bar, but never above y = 0.
RECT WindowManager::drop_down_place(HWND owner, int title, HMENU menu) {
    POINT size;
    drop_down_layout(menu, size);
    const std::vector<RECT> titles = menu_bar_layout(owner);
    const auto index = static_cast<std::size_t>(title);
    const POINT origin = client_origin_on_screen(owner);
    const int bar_top = origin.y - GetSystemMetrics(SM_CYMENU);
    POINT at{origin.x + (index < titles.size() ? titles[index].left : 0), origin.y};
    // Kept on the screen: pushed left at the right edge, above the bar at the bottom.
    const POINT screen = backend_.screen_size();
    at.x = std::max(0, std::min(at.x, screen.x - size.x));
    if (at.y + size.y > screen.y) at.y = std::max(0, bar_top - size.y);
    return RECT{at.x, at.y, at.x + size.x, at.y + size.y};
}

// Gives the screen rectangle of an item, either in the window's bar or in a drop-down opened by
// one of its titles. It uses the same layout and placement as a live drop-down, so it answers even
// when nothing is open. Returns 0 when there is no bar, the position is out of range, or the menu
// is neither the bar nor a title's popup.
BOOL WindowManager::GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT& rect) {
    const HMENU bar = GetMenu(hwnd);
    const Menu* titles = find_menu(bar);
    if (!titles) return 0;
    if (menu == bar) {
        const std::vector<RECT> layout = menu_bar_layout(hwnd);
        if (position >= layout.size()) return 0;
        const POINT origin = client_origin_on_screen(hwnd);
        // Bar layout is relative to the strip, which starts SM_CYMENU above the client origin.
        rect = offset(layout[position], origin.x, origin.y - GetSystemMetrics(SM_CYMENU));
        return 1;
    }
    for (std::size_t title = 0; title < titles->items.size(); ++title) {
        if (titles->items[title].popup != menu) continue;
        POINT size;
        const std::vector<RECT> rows = drop_down_layout(menu, size);
        if (position >= rows.size()) return 0;
        const RECT place = drop_down_place(hwnd, static_cast<int>(title), menu);
        rect = offset(rows[position], place.left, place.top);
        return 1;
    }
    return 0;
}

// Creates a top-level pop-up owned by `owner` at the place drop_down_place computes. Its procedure
// paints through paint_drop_down and leaves the rest to DefWindowProc. SW_SHOWNA shows it without
// activating it.
HWND WindowManager::open_drop_down(HWND owner, int title, HMENU menu) {
    const RECT place = drop_down_place(owner, title, menu);
    auto [drop_down, window] = create_window(HWND{}, owner);
    window.class_name = kMenuClassName;
    window.style = WS_POPUP;
    window.rect = place;
    window.restored = window.rect;
    window.proc = std::make_shared<const WNDPROC>(
        [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (msg == WM_PAINT) {
                paint_drop_down(hwnd);
                return 0;
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        });
    ShowWindow(drop_down, SW_SHOWNA);
    return drop_down;
}

}  // namespace platform
