// The menu bar: one line of titles in the strip above a window's client area.
#include "platform/user/menu_text.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

// kTitlePadding is added on both sides, so each title is its text width plus 16 pixels.
constexpr int kTitlePadding = 8;  // blank on each side of a title

}  // namespace

// Returns a screen DC with the system font selected, so widths measured here match what
// paint_menu_bar draws. The caller must release it with ReleaseDC on the null window.
HDC WindowManager::menu_font_dc() {
    const HDC hdc = GetDC(HWND{});
    gdi_.SelectObject(hdc, gdi_.GetStockObject(SYSTEM_FONT));
    return hdc;
}

// Lays the titles out left to right in bar coordinates, each exactly as wide as its shown text
// plus padding. For example, "&File" measured as "File" at 28 pixels gets a 44-pixel title. The
// result is empty when the window has no menu.
std::vector<RECT> WindowManager::menu_bar_layout(HWND hwnd) {
    std::vector<RECT> titles;
    const Menu* bar = find_menu(GetMenu(hwnd));
    if (!bar) return titles;
    const HDC hdc = menu_font_dc();
    // The strip's last row is the frame line, so titles stop one pixel above it.
    const int bottom = GetSystemMetrics(SM_CYMENU) - 1;
    int x = 0;
    for (const MenuItem& item : bar->items) {
        // GetTextExtent packs the width into the low 16 bits and the height into the high 16.
        const auto width =
            static_cast<int>(gdi_.GetTextExtent(hdc, menu_label(item.text).shown) & 0xFFFF);
        titles.push_back(RECT{x, 0, x + width + 2 * kTitlePadding, bottom});
        x = titles.back().right;
    }
    ReleaseDC(HWND{}, hdc);
    return titles;
}

// Paints the whole strip in three layers: the menu colour, a one-pixel frame line at the bottom,
// then the titles. The title being tracked for this window is lit.
void WindowManager::paint_menu_bar(HWND hwnd) {
    const HDC hdc = GetMenuBarDC(hwnd);
    if (!hdc) return;
    const Menu* bar = find_menu(GetMenu(hwnd));
    const auto surface = surface_of(hwnd);
    const int height = GetSystemMetrics(SM_CYMENU);
    const HBRUSH face = gdi_.CreateSolidBrush(GetSysColor(COLOR_MENU));
    gdi_.FillRect(hdc, RECT{0, 0, surface->width(), height - 1}, face);
    gdi_.DeleteObject(face);
    const HBRUSH frame = gdi_.CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    gdi_.FillRect(hdc, RECT{0, height - 1, surface->width(), height}, frame);
    gdi_.DeleteObject(frame);
    if (bar) {
        gdi_.SelectObject(hdc, gdi_.GetStockObject(SYSTEM_FONT));
        gdi_.SetBkMode(hdc, TRANSPARENT);
        // This is -1 when nothing is tracked or another window's menu is, so no title lights.
        const int lit = tracking_ && tracking_->owner == hwnd ? tracking_->title : -1;
        const std::vector<RECT> titles = menu_bar_layout(hwnd);
        for (std::size_t i = 0; i < titles.size() && i < bar->items.size(); ++i) {
            const MenuItem& item = bar->items[i];
            const MenuLabel label = menu_label(item.text);
            const int text_height = static_cast<int>(gdi_.GetTextExtent(hdc, label.shown) >> 16);
            COLORREF ink = GetSysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
            if (static_cast<int>(i) == lit) {
                const HBRUSH light = gdi_.CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
                gdi_.FillRect(hdc, titles[i], light);
                gdi_.DeleteObject(light);
                if (!(item.flags & MF_GRAYED)) ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            gdi_.SetTextColor(hdc, ink);
            // The label is centred above the frame line: a strip height of 20 with 16-pixel text
            // draws at y = 1.
            draw_menu_label(gdi_, hdc, titles[i].left + kTitlePadding,
                            (height - 1 - text_height) / 2, label);
        }
    }
    ReleaseDC(hwnd, hdc);
}

BOOL WindowManager::DrawMenuBar(HWND hwnd) {
    const Window* window = find(hwnd);
    // Returns 0 for unknown windows, child windows and windows without a menu.
    if (!window || window->is_child() || !window->menu) return 0;
    paint_menu_bar(hwnd);
    return 1;
}

}  // namespace platform
