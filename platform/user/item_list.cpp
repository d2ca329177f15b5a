/*
 * Keeps the text items of a list, either in insertion order or inserted in order ignoring case,
 * finds items by a case-blind prefix, and draws them as rows. ItemList owns the strings;
 * draw_item_rows paints from rows.top down until the area is full, expanding tabs, and
 * item_row_height gives the row height from a window-less DC's text metrics. Positions count from
 * zero and -1 stands for none or failure.
 */
#include "platform/user/item_list.h"

#include <algorithm>
#include <cctype>

#include "platform/user/control_drawing.h"

namespace platform {
namespace {

bool less_any_case(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) <
               std::toupper(static_cast<unsigned char>(y));
    });
}

bool starts_with_any_case(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

int ItemList::add(std::string_view text) {
    if (!sorted_) return insert(-1, text);
    // upper_bound puts a new item after every item equal to it ignoring case, so "b" added before
    // "B" stays before it.
    const auto at = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](std::string_view a, const std::string& b) { return less_any_case(a, b); });
    const auto position = static_cast<int>(at - items_.begin());
    items_.insert(at, std::string(text));
    return position;
}

int ItemList::insert(int position, std::string_view text) {
    if (position == -1) position = count();
    if (position < 0 || position > count()) return -1;
    items_.insert(items_.begin() + position, std::string(text));
    return position;
}

int ItemList::remove(int position) {
    if (!has(position)) return -1;
    items_.erase(items_.begin() + position);
    return count();
}

int ItemList::find_prefix(int after, std::string_view prefix) const {
    for (int step = 1; step <= count(); ++step) {
        // Starts after `after` and wraps round: with 4 items and after = 2 it tries 3, 0, 1, then
        // 2; a negative `after` starts at 0. An empty list never enters the loop, so there is no
        // division by zero.
        const int position = ((after < 0 ? -1 : after) + step) % count();
        if (starts_with_any_case(at(position), prefix)) return position;
    }
    return -1;
}

int item_row_height(WindowManager& user) {
    const HDC hdc = user.GetDC(HWND{});
    TEXTMETRIC metrics;
    user.gdi().GetTextMetrics(hdc, metrics);
    user.ReleaseDC(HWND{}, hdc);
    // Never less than 1, so callers can divide by it.
    return std::max(1, metrics.tmHeight);
}

void draw_item_rows(WindowManager& user, HDC hdc, const RECT& area, HBRUSH background,
                    const ItemList& items, const ItemRows& rows) {
    Gdi& gdi = user.gdi();
    gdi.FillRect(hdc, area, background);
    const COLORREF ink = gdi.GetTextColor(hdc);
    TEXTMETRIC metrics;
    gdi.GetTextMetrics(hdc, metrics);
    const int tab = std::max(1, metrics.tmAveCharWidth * 8);
    for (int position = std::max(rows.top, 0); position < items.count(); ++position) {
        const int y = area.top + (position - rows.top) * rows.height;
        if (y >= area.bottom) break;
        const RECT row{area.left, y, area.right, y + rows.height};
        const bool selected = position == rows.selected;
        if (selected) fill_solid(gdi, hdc, row, user.GetSysColor(COLOR_HIGHLIGHT));
        gdi.SetTextColor(hdc, selected ? user.GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
        gdi.SetBkMode(hdc, TRANSPARENT);
        // Tabs go to the next stop of eight average characters.
        int x = area.left + 2;
        std::string_view rest = items.at(position);
        for (;;) {
            const std::size_t cut = rows.tab_stops ? rest.find('\t') : std::string_view::npos;
            const std::string_view piece = rest.substr(0, cut);
            gdi.TextOut(hdc, x, y, piece);
            if (cut == std::string_view::npos) break;
            // The width is taken from the low 16 bits of the extent.
            x += static_cast<int>(gdi.GetTextExtent(hdc, piece) & 0xFFFF);
            // Moves to the next stop past x: with 64-pixel stops, an offset of 70 goes to 128, and
            // so does an offset of exactly 64, so text ending on a stop still advances.
            x = area.left + 2 + ((x - area.left - 2) / tab + 1) * tab;
            rest = rest.substr(cut + 1);
        }
        if (selected && rows.focused) draw_focus_rect(gdi, hdc, row);
    }
    // The selected row changed the text colour; it is put back for the caller.
    gdi.SetTextColor(hdc, ink);
}

}  // namespace platform
