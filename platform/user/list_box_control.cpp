/*
 * Implements a list box window that handles its own messages and keeps the selection, the top row
 * shown and the focus, redrawing by invalidating the whole window. Items live in an ItemList,
 * sorted when LBS_SORT is set at creation, with a fixed row height taken from the system font. The
 * control draws and hit-tests its own scroll bar strip, only when WS_VSCROLL is set and the items
 * overflow. Changes made by keys or clicks tell the parent with LBN_ codes when LBS_NOTIFY is set,
 * while LB_SETCURSEL changes the selection silently.
 */
#include "platform/user/list_box_control.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"

namespace platform {

ListBoxControl::ListBoxControl(WindowManager& user, HWND hwnd)
    : user_(user),
      hwnd_(hwnd),
      items_((user.GetWindowStyle(hwnd) & LBS_SORT) != 0),
      row_height_(item_row_height(user)) {}

void ListBoxControl::notify(WPARAM code) {
    if (style() & LBS_NOTIFY) notify_parent(user_, hwnd_, code);
}

RECT ListBoxControl::item_area() const {
    RECT client;
    user_.GetClientRect(hwnd_, client);
    if (needs_scroll_bar()) client.right = scroll_bar_strip(user_, client).left;
    return client;
}

// Counts only whole rows and at least one: a 50-pixel client with 16-pixel rows shows 3.
int ListBoxControl::visible_rows() const {
    RECT client;
    user_.GetClientRect(hwnd_, client);
    return std::max(1, client.bottom / row_height_);
}

bool ListBoxControl::needs_scroll_bar() const {
    return (style() & WS_VSCROLL) != 0 && items_.count() > visible_rows();
}

ScrollRange ListBoxControl::scroll_range() const {
    return ScrollRange{top_, std::max(0, items_.count() - visible_rows()), visible_rows()};
}

// Scrolls as little as needed: with 5 rows shown and top 0, showing item 7 sets top to 3; the
// clamp keeps the last page full.
void ListBoxControl::show_row(int position) {
    if (position < 0) return;
    if (position < top_) top_ = position;
    if (position >= top_ + visible_rows()) top_ = position - visible_rows() + 1;
    top_ = std::clamp(top_, 0, std::max(0, items_.count() - visible_rows()));
}

void ListBoxControl::choose(int position, bool tell) {
    // A position without an item clears the selection to -1, and show_row then leaves the scroll
    // as it is.
    selected_ = items_.has(position) ? position : -1;
    show_row(selected_);
    user_.InvalidateRect(hwnd_, nullptr, 1);
    if (tell) notify(LBN_SELCHANGE);
}

void ListBoxControl::key_down(WPARAM key) {
    if (items_.count() == 0) return;
    const int last = items_.count() - 1;
    // Without a selection, Up and Down both pick the first item and the page keys count from item
    // 0.
    const int from = std::max(selected_, 0);
    int target = selected_;
    switch (key) {
        case VK_UP:
            target = selected_ < 0 ? 0 : from - 1;
            break;
        case VK_DOWN:
            target = selected_ < 0 ? 0 : from + 1;
            break;
        case VK_PRIOR:
            target = from - (visible_rows() - 1);
            break;
        case VK_NEXT:
            target = from + (visible_rows() - 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = last;
            break;
        default:
            return;
    }
    // Clamped to the list, so Up on item 0 changes nothing and sends no notification.
    target = std::clamp(target, 0, last);
    if (target != selected_) choose(target, true);
}

LRESULT ListBoxControl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Item indexes come from the low 16 bits of wParam, sign-extended so 0xFFFF gives -1, the end
    // of the list for LB_INSERTSTRING.
    const auto index = static_cast<int>(static_cast<std::int16_t>(wParam));
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Nonzero so nothing erases separately; paint fills the whole background itself.
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            focused_ = msg == WM_SETFOCUS;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            notify(focused_ ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
        case WM_SIZE:
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case WM_KEYDOWN:
            key_down(wParam);
            return 0;
        case WM_CHAR: {
            // Control characters are ignored; a typed character jumps to the next item starting
            // with it, wrapping round, so repeating it steps through the matches.
            if (wParam < ' ') return 0;
            const int found =
                items_.find_prefix(selected_, std::string(1, static_cast<char>(wParam)));
            if (found >= 0 && found != selected_) choose(found, true);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT at = point_of(lParam);
            RECT client;
            user_.GetClientRect(hwnd_, client);
            // A click in the scroll bar strip is turned into the WM_VSCROLL request it hits and
            // does not touch the selection or focus.
            if (needs_scroll_bar() && at.x >= scroll_bar_strip(user_, client).left) {
                handle(WM_VSCROLL,
                       scroll_bar_request(scroll_bar_strip(user_, client), at, scroll_range()), 0);
                return 0;
            }
            if (!focused_) user_.SetFocus(hwnd_);
            // Taking the focus sends messages that may destroy this window; nothing more is done
            // if it is gone.
            if (!user_.IsWindow(hwnd_)) return 0;
            // With top 4 and 16-pixel rows, a click at y = 40 picks item 6; clicks below the last
            // item do nothing.
            const int row = top_ + at.y / row_height_;
            if (!items_.has(row)) return 0;
            if (msg == WM_LBUTTONDBLCLK) {
                // A double click notifies LBN_SELCHANGE only if it moved the selection, then
                // always sends LBN_DBLCLK.
                if (row != selected_) choose(row, true);
                notify(LBN_DBLCLK);
            } else {
                choose(row, true);
            }
            return 0;
        }
        case WM_VSCROLL:
            top_ = scrolled_position(wParam, scroll_range());
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            const int at = msg == LB_ADDSTRING ? items_.add(user_.message_text())
                                               : items_.insert(index, user_.message_text());
            // An item inserted at or before the selection shifts the selected index so it stays on
            // the same item.
            if (at >= 0 && selected_ >= at) ++selected_;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return at < 0 ? LB_ERR : at;
        }
        case LB_DELETESTRING: {
            const int left = items_.remove(index);
            if (left < 0) return LB_ERR;
            // Deleting the selected item clears the selection; deleting one above it moves the
            // index up by one.
            if (selected_ == index) selected_ = -1;
            if (selected_ > index) --selected_;
            top_ = std::clamp(top_, 0, std::max(0, items_.count() - visible_rows()));
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return left;
        }
        case LB_RESETCONTENT:
            items_.clear();
            selected_ = -1;
            top_ = 0;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case LB_SETCURSEL:
            choose(index, false);
            // Sets or clears the selection without notifying; a position without an item clears it
            // and returns LB_ERR.
            return items_.has(index) ? index : LB_ERR;
        case LB_GETCURSEL:
            return selected_;
        case LB_GETTEXT:
            if (!items_.has(index)) return LB_ERR;
            user_.message_text() = items_.at(index);
            return static_cast<LRESULT>(items_.at(index).size());
        case LB_GETTEXTLEN:
            return items_.has(index) ? static_cast<LRESULT>(items_.at(index).size()) : LB_ERR;
        case LB_GETCOUNT:
            return items_.count();
        case LB_GETTOPINDEX:
            return top_;
        case LB_SETTOPINDEX:
            if (!items_.has(index)) return LB_ERR;
            top_ = std::clamp(index, 0, std::max(0, items_.count() - visible_rows()));
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case LB_GETITEMHEIGHT:
            return row_height_;
        case LB_FINDSTRING:
            // wParam is the item to search after, -1 starting at the top; a list with no match
            // gives -1 from find_prefix.
            return items_.count() == 0 ? LB_ERR : items_.find_prefix(index, user_.message_text());
        default:
            return user_.DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

void ListBoxControl::paint() {
    PAINTSTRUCT ps;
    const HDC hdc = user_.BeginPaint(hwnd_, ps);
    if (!hdc) return;
    const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_LISTBOX);
    // A disabled list shows its items in the grey text colour.
    if (!user_.IsWindowEnabled(hwnd_)) {
        user_.gdi().SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
    }
    draw_item_rows(
        user_, hdc, item_area(), background, items_,
        ItemRows{top_, selected_, focused_, row_height_, (style() & LBS_USETABSTOPS) != 0});
    if (needs_scroll_bar()) {
        RECT client;
        user_.GetClientRect(hwnd_, client);
        draw_scroll_bar(user_, hdc, scroll_bar_strip(user_, client), scroll_range());
    }
    user_.EndPaint(hwnd_, ps);
}

}  // namespace platform
