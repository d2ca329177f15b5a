/*
 * Runs one drop-down combo box: handle takes each message, keeps the edited text, the sorted or
 * unsorted item list and the selection, and tells the parent through notify_parent. Dropping and
 * closing change the window's own height through drop and resize, which set resizing_ so the
 * WM_SIZE case can tell those moves from an outside resize that sets a new dropped height. paint
 * draws the field, the arrow button and, only while dropped, the rows below the field.
 */
#include "platform/user/combo_box_control.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"

namespace platform {

// CBS_SORT chooses a sorted ItemList; row_height_ is set only here.
ComboBoxControl::ComboBoxControl(WindowManager& user, HWND hwnd)
    : user_(user),
      hwnd_(hwnd),
      items_((user.GetWindowStyle(hwnd) & CBS_SORT) != 0),
      row_height_(item_row_height(user)) {}

RECT ComboBoxControl::button_rect() const {
    RECT client;
    user_.GetClientRect(hwnd_, client);
    const int width = user_.GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max(0, client.right - width), 0, client.right,
                std::min(field_height(), client.bottom)};
}

RECT ComboBoxControl::list_rect() const {
    RECT client;
    user_.GetClientRect(hwnd_, client);
    return RECT{0, field_height(), client.right, client.bottom};
}

// MoveWindow places a child in its parent's client coordinates, so the current screen top-left is
// converted first and only the height changes. resizing_ marks the move as the control's own for
// any WM_SIZE it causes.
void ComboBoxControl::resize(int height) {
    RECT window;
    user_.GetWindowRect(hwnd_, window);
    POINT origin{window.left, window.top};
    user_.ScreenToClient(user_.GetParent(hwnd_), origin);
    resizing_ = true;
    user_.MoveWindow(hwnd_, origin.x, origin.y, window.right - window.left, height, 1);
    resizing_ = false;
}

void ComboBoxControl::drop(bool down) {
    if (dropped_ == down) return;
    dropped_ = down;
    if (down) {
        notify_parent(user_, hwnd_, CBN_DROPDOWN);
        // From the top, as far down as the selected item needs.
        const int rows = std::max(1, (dropped_height_ - field_height() - 2) / row_height_);
        // Worked: dropped height 100 and row height 16 give field 22 and (100 - 22 - 2) / 16 = 4
        // rows; with item 6 selected, top_ = 3 shows items 3 to 6, so the selection is the last
        // visible row.
        top_ = std::max(0, selected_ - rows + 1);
    }
    // The frame of the window adds to the client area.
    RECT window;
    user_.GetWindowRect(hwnd_, window);
    RECT client;
    user_.GetClientRect(hwnd_, client);
    // Worked: a window 28 high whose client is 22 high has a 6-pixel frame, so closing sets 22 + 6
    // = 28, and dropping never goes below that even if the dropped height is smaller.
    const int frame = (window.bottom - window.top) - client.bottom;
    resize(down ? std::max(dropped_height_, field_height() + frame) : field_height() + frame);
}

void ComboBoxControl::choose(int position, bool tell) {
    // An out-of-range position clears the selection but leaves the text as it was; tell is false
    // only for CB_SETCURSEL, so only keyboard and mouse choices send CBN_SELCHANGE.
    selected_ = items_.has(position) ? position : -1;
    if (selected_ >= 0) set_text(items_.at(selected_));
    user_.InvalidateRect(hwnd_, nullptr, 1);
    if (tell) notify_parent(user_, hwnd_, CBN_SELCHANGE);
}

void ComboBoxControl::set_text(std::string text) {
    text_ = std::move(text);
    user_.InvalidateRect(hwnd_, nullptr, 1);
}

void ComboBoxControl::key_down(WPARAM key) {
    // GetKeyState is negative while the key is held, so Alt+Down toggles the list instead of
    // moving the selection.
    if (key == VK_DOWN && user_.GetKeyState(VK_MENU) < 0) {
        drop(!dropped_);
        return;
    }
    if (items_.count() == 0) return;
    int target = selected_;
    // With no selection (-1), Up gives max(0, -2) = 0 and Down gives min(count - 1, 0) = 0, so
    // either arrow picks the first item.
    if (key == VK_UP) target = std::max(0, selected_ - 1);
    if (key == VK_DOWN) target = std::min(items_.count() - 1, selected_ + 1);
    if (key == VK_HOME) target = 0;
    if (key == VK_END) target = items_.count() - 1;
    if (target != selected_) choose(target, true);
}

LRESULT ComboBoxControl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is sign-extended, so 0xFFFF becomes -1 for the item messages.
    const auto index = static_cast<int>(static_cast<std::int16_t>(wParam));
    switch (msg) {
        case WM_CREATE: {
            RECT window;
            user_.GetWindowRect(hwnd_, window);
            dropped_height_ = window.bottom - window.top;
            return 0;
        }
        case WM_SIZE:
            // An outside resize sets the height the list drops to; dropped_ is forced true so
            // drop(false) does not return early and shrinks the window back to the field.
            if (!resizing_) {
                RECT window;
                user_.GetWindowRect(hwnd_, window);
                dropped_height_ = window.bottom - window.top;
                dropped_ = true;
                drop(false);
            }
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            focused_ = msg == WM_SETFOCUS;
            if (!focused_) drop(false);
            user_.InvalidateRect(hwnd_, nullptr, 1);
            notify_parent(user_, hwnd_, focused_ ? CBN_SETFOCUS : CBN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                drop(false);
            } else {
                key_down(wParam);
            }
            return 0;
        case WM_CHAR:
            // Backspace removes the last character; other control characters change nothing and
            // send no CBN_EDITCHANGE.
            if (wParam == '\b') {
                if (!text_.empty()) text_.pop_back();
            } else if (wParam >= ' ') {
                text_ += static_cast<char>(wParam);
            } else {
                return 0;
            }
            set_text(text_);
            notify_parent(user_, hwnd_, CBN_EDITCHANGE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT at = point_of(lParam);
            if (!focused_) user_.SetFocus(hwnd_);
            // Focusing runs this control's focus handling and the parent's CBN_SETFOCUS; stop if
            // the window no longer exists afterwards.
            if (!user_.IsWindow(hwnd_)) return 0;
            if (dropped_ && at.y >= field_height()) {
                // Worked: top_ 3, row height 16, field 22 and a click at y 60 give row 3 + 38 / 16
                // = 5. A click below the last item only closes the list.
                const int row = top_ + (at.y - field_height()) / row_height_;
                drop(false);
                if (items_.has(row)) choose(row, true);
            } else if (PtInRect(button_rect(), at) || dropped_) {
                drop(!dropped_);
            }
            return 0;
        }
        case WM_GETTEXT:
            // wParam is the buffer size with its terminating zero, so at most wParam - 1
            // characters are kept; a size of 0 gives an empty text.
            user_.message_text() = text_.substr(0, wParam > 0 ? wParam - 1u : 0u);
            return static_cast<LRESULT>(user_.message_text().size());
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(text_.size());
        case WM_SETTEXT:
            set_text(user_.message_text());
            return 1;
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            const int at = msg == CB_ADDSTRING ? items_.add(user_.message_text())
                                               : items_.insert(index, user_.message_text());
            // Sorting can place a new item before the selection; then the selected index moves
            // with its item, so selection 2 and insertion at 1 give 3.
            if (at >= 0 && selected_ >= at) ++selected_;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return at < 0 ? CB_ERR : at;
        }
        case CB_DELETESTRING: {
            const int left = items_.remove(index);
            if (left < 0) return CB_ERR;
            if (selected_ == index) selected_ = -1;
            if (selected_ > index) --selected_;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return left;
        }
        case CB_RESETCONTENT:
            items_.clear();
            selected_ = -1;
            top_ = 0;
            set_text({});
            return 0;
        case CB_SETCURSEL:
            choose(index, false);
            // Setting -1 or any invalid index clears both selection and text and returns CB_ERR.
            if (selected_ < 0) set_text({});
            return items_.has(index) ? index : CB_ERR;
        case CB_GETCURSEL:
            return selected_;
        case CB_GETCOUNT:
            return items_.count();
        case CB_GETLBTEXT:
            if (!items_.has(index)) return CB_ERR;
            user_.message_text() = items_.at(index);
            return static_cast<LRESULT>(items_.at(index).size());
        case CB_GETLBTEXTLEN:
            return items_.has(index) ? static_cast<LRESULT>(items_.at(index).size()) : CB_ERR;
        case CB_SHOWDROPDOWN:
            drop(wParam != 0);
            return 1;
        case LB_GETITEMHEIGHT:
            return row_height_;
        default:
            return user_.DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

void ComboBoxControl::paint() {
    PAINTSTRUCT ps;
    const HDC hdc = user_.BeginPaint(hwnd_, ps);
    if (!hdc) return;
    Gdi& gdi = user_.gdi();
    RECT client;
    user_.GetClientRect(hwnd_, client);
    const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_EDIT);
    if (!user_.IsWindowEnabled(hwnd_)) gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
    const RECT button = button_rect();
    const RECT field{0, 0, button.left, std::min(field_height(), client.bottom)};
    gdi.FillRect(hdc, field, background);
    frame_solid(gdi, hdc, field, user_.GetSysColor(COLOR_WINDOWFRAME));
    const int old_mode = gdi.SetBkMode(hdc, TRANSPARENT);
    // Text is centred vertically in the field: field 22 and row 16 put it at y 3.
    gdi.TextOut(hdc, 3, (field.bottom - row_height_) / 2, text_);
    gdi.SetBkMode(hdc, old_mode);
    if (focused_ && !dropped_) {
        draw_focus_rect(gdi, hdc, RECT{2, 2, field.right - 2, field.bottom - 2});
    }
    // The button with its arrow and bar.
    fill_solid(gdi, hdc, button, user_.GetSysColor(COLOR_BTNFACE));
    frame_solid(gdi, hdc, button, user_.GetSysColor(COLOR_WINDOWFRAME));
    draw_bevel(gdi, hdc, RECT{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1},
               RGB(255, 255, 255), user_.GetSysColor(COLOR_BTNSHADOW), 1);
    const int centre = (button.left + button.right) / 2;
    const int middle = (button.top + button.bottom) / 2;
    const COLORREF ink = user_.GetSysColor(COLOR_BTNTEXT);
    // Four rows of 7, 5, 3 and 1 pixels centred on centre form a down-pointing arrow from middle -
    // 3 to middle; the bar under it is 7 pixels wide at middle + 3.
    for (int row = 0; row < 4; ++row) {
        fill_solid(gdi, hdc,
                   RECT{centre - 3 + row, middle - 3 + row, centre + 4 - row, middle - 2 + row},
                   ink);
    }
    fill_solid(gdi, hdc, RECT{centre - 3, middle + 3, centre + 4, middle + 4}, ink);
    if (dropped_) {
        const RECT list = list_rect();
        const RECT rows{list.left + 1, list.top + 1, list.right - 1, list.bottom - 1};
        // Rows fill the list inside its one-pixel frame, starting at top_; the frame is drawn
        // after them so the rows cannot cover it.
        draw_item_rows(user_, hdc, rows, background, items_,
                       ItemRows{top_, selected_, focused_, row_height_, false});
        frame_solid(gdi, hdc, list, user_.GetSysColor(COLOR_WINDOWFRAME));
    }
    user_.EndPaint(hwnd_, ps);
}

}  // namespace platform
