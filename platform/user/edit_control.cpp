/*
 * Implements a single- or multi-line text edit control whose text lives in a local-heap block as
 * NUL-terminated bytes. handle is the window procedure: keys go through key_down and typed, and
 * clicks are mapped to offsets by position_at. Typing and EM_REPLACESEL go through
 * replace_selection, which keeps one undo step, writes the text back with store and notifies the
 * parent. anchor_ and caret_ are byte offsets that bound the selection. lines() rebuilds the
 * visual lines, wrapped or not, on every call and measures text through the GDI each time. store
 * and set_selection clamp the selection and scroll first_line_ and scroll_x_ so the caret stays in
 * view, and paint draws from them.
 */
#include "platform/user/edit_control.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"
#include "platform/user/scroll_bar.h"

namespace platform {
namespace {

// Pixels between the client edge and the text on the left and right, and above the text in
// multi-line controls.
constexpr int kMargin = 2;

// Anything but a blank, tab or line break counts as part of a word for double-click selection.
bool is_word(char ch) {
    return ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n';
}

}  // namespace

EditControl::EditControl(WindowManager& user, HWND hwnd) : user_(user), hwnd_(hwnd) {}

std::string EditControl::text() const {
    // An invalid block gives an empty text; otherwise the bytes up to the first NUL.
    const std::vector<std::uint8_t>* bytes = user_.local().bytes(block_);
    if (!bytes) return {};
    const auto end = std::find(bytes->begin(), bytes->end(), std::uint8_t{0});
    return std::string(bytes->begin(), end);
}

void EditControl::store(std::string new_text) {
    // A missing block, freed or never allocated, is replaced by a fresh one before the write.
    if (!user_.local().bytes(block_)) block_ = user_.local().LocalAlloc(0);
    if (std::vector<std::uint8_t>* bytes = user_.local().bytes(block_)) {
        bytes->assign(new_text.begin(), new_text.end());
        bytes->push_back(0);
    }
    // Clamping keeps anchor_ and caret_ inside the new text before keep_caret_visible measures
    // with them.
    anchor_ = std::min(anchor_, new_text.size());
    caret_ = std::min(caret_, new_text.size());
    keep_caret_visible();
    user_.InvalidateRect(hwnd_, nullptr, 1);
}

bool EditControl::replace_selection(std::string_view with, bool notify) {
    std::string current = text();
    const std::size_t start = std::min(selection_start(), current.size());
    const std::size_t end = std::min(selection_end(), current.size());
    // Compares the length after the edit with limit_. With a limit of 10, 9 bytes and no
    // selection, typing "ab" gives 11, so the edit is refused with EN_MAXTEXT.
    if (current.size() - (end - start) + with.size() > limit_) {
        if (notify) notify_parent(user_, hwnd_, EN_MAXTEXT);
        return false;
    }
    // Only one undo step is kept: the text and selection from just before this edit.
    undo_ = Undo{current, anchor_, caret_};
    current.replace(start, end - start, with);
    // The caret ends collapsed just after the inserted text.
    anchor_ = caret_ = start + with.size();
    store(std::move(current));
    if (notify) changed();
    return true;
}

// Sets the flag that EM_GETMODIFY reports, then sends EN_UPDATE followed by EN_CHANGE, after the
// new text is already stored.
void EditControl::changed() {
    modified_ = true;
    notify_parent(user_, hwnd_, EN_UPDATE);
    notify_parent(user_, hwnd_, EN_CHANGE);
}

void EditControl::set_selection(std::size_t anchor, std::size_t caret) {
    const std::size_t size = text().size();
    anchor_ = std::min(anchor, size);
    caret_ = std::min(caret, size);
    keep_caret_visible();
    user_.InvalidateRect(hwnd_, nullptr, 1);
}

std::string EditControl::shown(std::string_view original) const {
    // The password character hides every byte, but only in single-line controls.
    if (password_char_ && !multi_line()) return std::string(original.size(), password_char_);
    return std::string(original);
}

int EditControl::width_of(std::string_view part) const {
    const HDC hdc = user_.GetDC(HWND{});
    // Text is measured on the screen DC, and only the low 16 bits of the extent are taken as the
    // width.
    const int width = static_cast<int>(user_.gdi().GetTextExtent(hdc, shown(part)) & 0xFFFF);
    user_.ReleaseDC(HWND{}, hdc);
    return width;
}

int EditControl::line_height() const {
    const HDC hdc = user_.GetDC(HWND{});
    TEXTMETRIC metrics;
    user_.gdi().GetTextMetrics(hdc, metrics);
    user_.ReleaseDC(HWND{}, hdc);
    // The line pitch includes external leading and is at least 1, so the divisions by it never
    // divide by zero.
    return std::max(1, metrics.tmHeight + metrics.tmExternalLeading);
}

RECT EditControl::text_area() const {
    RECT client;
    user_.GetClientRect(hwnd_, client);
    // The scroll-bar strip is cut from the right of the text area.
    if (has_scroll_bar()) client.right = scroll_bar_strip(user_, client).left;
    // Single-line text is centred vertically: a 20-pixel client with a 14-pixel line starts at 3.
    const int top = multi_line() ? kMargin : std::max(0, (client.bottom - line_height()) / 2);
    // right never falls left of left, so a very narrow control gets zero width instead of a
    // negative one.
    return RECT{client.left + kMargin, top, std::max(client.left + kMargin, client.right - kMargin),
                client.bottom};
}

int EditControl::visible_lines() const {
    const RECT area = text_area();
    // At least one line counts as visible, even when the control is shorter than a line.
    return std::max(1, (area.bottom - area.top) / line_height());
}

std::vector<EditControl::Line> EditControl::lines() const {
    const std::string all = text();
    std::vector<Line> result;
    // A single-line control is one line spanning the whole text, line breaks included.
    if (!multi_line()) return {Line{0, all.size()}};
    const int width = text_area().right - text_area().left;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        // A CR just before the LF belongs to neither line's shown span.
        const std::size_t shown_end = end > pos && all[end - 1] == '\r' ? end - 1 : end;
        std::size_t start = pos;
        // The loop runs at least once, so an empty paragraph still yields one empty line.
        do {
            std::size_t stop = shown_end;
            if (wraps()) {
                // The longest run that fits, broken after a blank where there is one.
                std::size_t fit = start + 1;
                while (fit < shown_end &&
                       width_of(std::string_view(all).substr(start, fit + 1 - start)) <= width) {
                    ++fit;
                }
                if (fit < shown_end) {
                    // The search can find a blank at fit itself, just past the run. In "ab cd", if
                    // "ab" fits, fit is 2 and the blank at 2 makes stop 3, giving "ab " and "cd".
                    // With no blank after start, the word breaks at fit.
                    const std::size_t blank = all.rfind(' ', fit);
                    const bool has_blank = blank != std::string::npos && blank >= start;
                    stop = has_blank ? blank + 1 : fit;
                }
            }
            result.push_back(Line{start, std::max(start, stop)});
            // start always advances by at least one, so the loop ends even when stop equals start.
            start = std::max(stop, start + 1);
        } while (start < shown_end);
        // Text that ends in a line break gets a final empty line after it, where the caret can
        // sit.
        if (end >= all.size()) break;
        pos = end + 1;
    }
    return result;
}

std::size_t EditControl::line_of(std::size_t position) const {
    const std::vector<Line> all = lines();
    std::size_t found = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].start <= position) found = i;
    }
    return found;
}

std::size_t EditControl::position_at(POINT point) const {
    const std::vector<Line> all = lines();
    const RECT area = text_area();
    const std::string current = text();
    // A click above the text area counts as the line before first_line_, clamped to 0. A click
    // below the last line picks the last line.
    const int row = point.y < area.top ? -1 : (point.y - area.top) / line_height();
    const std::size_t index = std::min<std::size_t>(
        all.size() - 1,
        static_cast<std::size_t>(std::max<int>(0, static_cast<int>(first_line_) + row)));
    const Line& line = all[index];
    // x is measured from the line's start in text coordinates, so the horizontal scroll is added
    // back.
    const int x = point.x - area.left + scroll_x_;
    std::size_t best = line.start;
    for (std::size_t p = line.start; p <= line.end; ++p) {
        const int left = width_of(std::string_view(current).substr(line.start, p - line.start));
        if (left > x) break;
        const int right =
            p < line.end
                ? width_of(std::string_view(current).substr(line.start, p + 1 - line.start))
                : left;
        // Each offset p is tested against the character after it. If that character spans 10 to
        // 16, x = 12 is nearer the left edge and picks p. x = 14 picks p + 1, and the next pass
        // stops because 16 > 14.
        best = x - left <= right - x || p == line.end ? p : p + 1;
        if (x - left <= right - x) break;
    }
    return std::min(best, line.end);
}

void EditControl::keep_caret_visible() {
    const std::vector<Line> all = lines();
    const std::size_t line = line_of(caret_);
    if (multi_line()) {
        const auto shown_lines = static_cast<std::size_t>(visible_lines());
        if (line < first_line_) first_line_ = line;
        if (line >= first_line_ + shown_lines) first_line_ = line + 1 - shown_lines;
        // lines() always returns at least one line, so size() - 1 cannot wrap around.
        first_line_ = std::min(first_line_, all.size() - 1);
    }
    // Wrapped text never scrolls sideways.
    if (wraps()) {
        scroll_x_ = 0;
        return;
    }
    const std::string current = text();
    const int caret_x =
        width_of(std::string_view(current).substr(all[line].start, caret_ - all[line].start));
    const int width = text_area().right - text_area().left;
    // Scrolling left leaves a quarter of the width before the caret, and scrolling right puts the
    // caret three quarters across. With width 200 and the caret at x 250, scroll_x_ becomes 250 -
    // 150 = 100.
    if (caret_x < scroll_x_) scroll_x_ = std::max(0, caret_x - width / 4);
    if (caret_x - scroll_x_ >= width) scroll_x_ = caret_x - width * 3 / 4;
}

void EditControl::key_down(WPARAM key) {
    // GetKeyState is negative while the key is held down.
    const bool shift = user_.GetKeyState(VK_SHIFT) < 0;
    const std::string current = text();
    const std::vector<Line> all = lines();
    const std::size_t line = line_of(caret_);
    std::size_t target = caret_;
    auto to_line = [&](std::ptrdiff_t delta) {
        const auto wanted = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(line) + delta, 0,
                                                       static_cast<std::ptrdiff_t>(all.size()) - 1);
        const Line& next = all[static_cast<std::size_t>(wanted)];
        // Keeps the byte offset within the line, not the pixel column, and limits it to the target
        // line's end.
        return std::min(next.start + (caret_ - all[line].start), next.end);
    };
    switch (key) {
        case VK_LEFT:
            // Without Shift, an arrow pressed on a selection collapses it to the near edge instead
            // of moving the caret.
            if (!shift && anchor_ != caret_) {
                target = selection_start();
            } else if (caret_ > 0) {
                // A CR LF pair is stepped over as one character.
                target =
                    caret_ - (caret_ >= 2 && current.compare(caret_ - 2, 2, "\r\n") == 0 ? 2 : 1);
            }
            break;
        case VK_RIGHT:
            if (!shift && anchor_ != caret_) {
                target = selection_end();
            } else if (caret_ < current.size()) {
                target = caret_ + (current.compare(caret_, 2, "\r\n") == 0 ? 2 : 1);
            }
            break;
        case VK_HOME:
            target = all[line].start;
            break;
        case VK_END:
            target = all[line].end;
            break;
        case VK_UP:
        case VK_DOWN:
            // Up and down do nothing in single-line controls.
            if (!multi_line()) return;
            target = to_line(key == VK_UP ? -1 : 1);
            break;
        case VK_PRIOR:
        case VK_NEXT:
            if (!multi_line()) return;
            target = to_line(key == VK_PRIOR ? -visible_lines() : visible_lines());
            break;
        case VK_DELETE:
            if (anchor_ == caret_) {
                // Delete at the end of the text does nothing. Otherwise the next character, or the
                // next CR LF pair, becomes the selection and is removed.
                if (caret_ >= current.size()) return;
                anchor_ = caret_ + (current.compare(caret_, 2, "\r\n") == 0 ? 2 : 1);
            }
            replace_selection("", true);
            return;
        default:
            return;
    }
    // With Shift the anchor stays put, which extends the selection; otherwise both ends move to
    // target.
    set_selection(shift ? anchor_ : target, target);
}

void EditControl::typed(std::uint8_t ch) {
    const std::string current = text();
    switch (ch) {
        case '\b':
            if (anchor_ == caret_) {
                if (caret_ == 0) return;
                // Backspace at offset 0 does nothing. Otherwise the character or CR LF pair before
                // the caret becomes the selection and is removed.
                anchor_ =
                    caret_ - (caret_ >= 2 && current.compare(caret_ - 2, 2, "\r\n") == 0 ? 2 : 1);
            }
            replace_selection("", true);
            return;
        case '\r':
            // Enter inserts CR LF only in multi-line controls; a single-line control drops it.
            if (multi_line()) replace_selection("\r\n", true);
            return;
        case 26:  // Ctrl+Z
            handle(EM_UNDO, 0, 0);
            return;
        default:
            // Other control characters are ignored.
            if (ch < ' ') return;
            replace_selection(std::string(1, static_cast<char>(ch)), true);
            return;
    }
}

LRESULT EditControl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto word = [](WPARAM value) { return static_cast<std::int16_t>(value); };
    switch (msg) {
        case WM_CREATE:
            // The default procedure puts the window's creation text into message_text, which then
            // becomes the control's text.
            user_.DefWindowProc(hwnd_, WM_GETTEXT, 0xFFFF, 0);
            block_ = user_.local().LocalAlloc(0);
            store(user_.message_text());
            return 0;
        case WM_DESTROY:
            // Only the block held at destruction is freed, so after EM_SETHANDLE it is the adopted
            // block.
            if (block_) user_.local().LocalFree(block_);
            block_ = 0;
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Background erasing is skipped because paint fills the whole client itself.
            return 1;
        case WM_GETDLGCODE:
            // Multi-line controls also claim all keys, so dialog_key leaves Enter to them instead
            // of pressing a button.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
                   (multi_line() ? DLGC_WANTALLKEYS : 0);
        case WM_SETFOCUS:
            focused_ = true;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            notify_parent(user_, hwnd_, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            notify_parent(user_, hwnd_, EN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
        case WM_SIZE:
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case WM_GETTEXT: {
            const std::string current = text();
            // wParam counts the terminating NUL: a buffer of 5 gets 4 bytes, and 0 gets nothing.
            user_.message_text() = current.substr(0, wParam > 0 ? wParam - 1u : 0u);
            return static_cast<LRESULT>(user_.message_text().size());
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(text().size());
        case WM_SETTEXT:
            undo_.reset();
            anchor_ = caret_ = 0;
            first_line_ = 0;
            scroll_x_ = 0;
            store(user_.message_text());
            // Only single-line controls send EN_UPDATE and EN_CHANGE on WM_SETTEXT.
            if (!multi_line()) changed();
            return 1;
        case WM_KEYDOWN:
            key_down(wParam);
            return 0;
        case WM_CHAR:
            typed(static_cast<std::uint8_t>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT at = point_of(lParam);
            RECT client;
            user_.GetClientRect(hwnd_, client);
            if (has_scroll_bar() && at.x >= scroll_bar_strip(user_, client).left) {
                // A click in the scroll-bar strip becomes a WM_VSCROLL request and leaves the
                // caret where it is.
                const ScrollRange range{static_cast<int>(first_line_),
                                        static_cast<int>(lines().size()) - 1, visible_lines()};
                handle(WM_VSCROLL, scroll_bar_request(scroll_bar_strip(user_, client), at, range),
                       0);
                return 0;
            }
            user_.SetFocus(hwnd_);
            const std::size_t position = position_at(at);
            if (msg == WM_LBUTTONDBLCLK) {
                const std::string current = text();
                std::size_t start = position;
                std::size_t end = position;
                // Grows the selection both ways over word characters. In "ab cd", a double-click
                // at offset 2 selects "ab".
                while (start > 0 && is_word(current[start - 1]))
                    --start;
                while (end < current.size() && is_word(current[end]))
                    ++end;
                set_selection(start, end);
                return 0;
            }
            const bool shift = user_.GetKeyState(VK_SHIFT) < 0;
            set_selection(shift ? anchor_ : position, position);
            // Capturing the mouse lets moves outside the control keep extending the selection
            // until the button is released.
            user_.SetCapture(hwnd_);
            selecting_ = true;
            return 0;
        }
        case WM_MOUSEMOVE:
            if (selecting_) set_selection(anchor_, position_at(point_of(lParam)));
            return 0;
        case WM_LBUTTONUP:
            if (selecting_) user_.ReleaseCapture();
            selecting_ = false;
            return 0;
        case WM_VSCROLL:
            if (multi_line()) {
                const ScrollRange range{static_cast<int>(first_line_),
                                        static_cast<int>(lines().size()) - 1, visible_lines()};
                first_line_ = static_cast<std::size_t>(scrolled_position(wParam, range));
                user_.InvalidateRect(hwnd_, nullptr, 1);
            }
            return 0;
        case EM_GETSEL:
            // The start offset is packed in the low 16 bits and the end in the high 16 bits.
            return MAKELPARAM(static_cast<int>(selection_start()),
                              static_cast<int>(selection_end()));
        case EM_SETSEL: {
            // An end past the text, such as the 0x7FFF that move_focus sends, is clamped by
            // set_selection, so the selection reaches the end of the text.
            const int start = LOWORD(static_cast<std::uint32_t>(lParam));
            const int end = HIWORD(static_cast<std::uint32_t>(lParam));
            set_selection(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
            return 0;
        }
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(lines().size());
        case EM_LINEINDEX: {
            const std::vector<Line> all = lines();
            // wParam is read as a signed 16-bit value; a negative value means the caret's line.
            const std::size_t line =
                word(wParam) < 0 ? line_of(caret_) : static_cast<std::size_t>(word(wParam));
            return line < all.size() ? static_cast<LRESULT>(all[line].start) : -1;
        }
        case EM_LINEFROMCHAR: {
            const std::size_t position =
                word(wParam) < 0 ? selection_start() : static_cast<std::size_t>(word(wParam));
            return static_cast<LRESULT>(line_of(position));
        }
        case EM_LINELENGTH: {
            const std::size_t position =
                word(wParam) < 0 ? caret_ : static_cast<std::size_t>(word(wParam));
            const Line line = lines()[line_of(position)];
            return static_cast<LRESULT>(line.end - line.start);
        }
        case EM_GETLINE: {
            const std::vector<Line> all = lines();
            // Single-line controls always answer with their one line.
            const std::size_t index = multi_line() ? wParam : 0;
            if (index >= all.size()) {
                user_.message_text().clear();
                return 0;
            }
            const std::string current = text();
            // lParam caps the number of bytes copied; zero or less means no cap.
            const std::size_t most = lParam > 0 ? static_cast<std::size_t>(lParam) : current.size();
            user_.message_text() =
                current.substr(all[index].start, std::min(all[index].end - all[index].start, most));
            return static_cast<LRESULT>(user_.message_text().size());
        }
        case EM_REPLACESEL:
            replace_selection(std::string(user_.message_text()), true);
            return 0;
        case EM_CANUNDO:
            return undo_ ? 1 : 0;
        case EM_UNDO: {
            if (!undo_) return 0;
            // Undo swaps the current state with the saved one, so a second EM_UNDO restores the
            // text again.
            Undo back{text(), anchor_, caret_};
            std::swap(back, *undo_);
            anchor_ = back.anchor;
            caret_ = back.caret;
            store(std::move(back.text));
            changed();
            return 1;
        }
        case EM_EMPTYUNDOBUFFER:
            undo_.reset();
            return 0;
        case EM_SETPASSWORDCHAR:
            password_char_ = static_cast<char>(wParam);
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case EM_LIMITTEXT:
            // A limit of 0 means the 0xFFFF maximum.
            limit_ = wParam ? wParam : 0xFFFF;
            return 0;
        case EM_GETMODIFY:
            return modified_ ? 1 : 0;
        case EM_SETMODIFY:
            modified_ = wParam != 0;
            return 0;
        case EM_GETHANDLE:
            return block_;
        case EM_SETHANDLE:
            // The old block stays with whoever took it.
            block_ = static_cast<HLOCAL>(wParam);
            // The adopted block is used as it is: selection, scroll, undo and the modified flag
            // all start over.
            anchor_ = caret_ = 0;
            first_line_ = 0;
            scroll_x_ = 0;
            undo_.reset();
            modified_ = false;
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        default:
            return user_.DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

void EditControl::paint() {
    PAINTSTRUCT ps;
    const HDC hdc = user_.BeginPaint(hwnd_, ps);
    if (!hdc) return;
    Gdi& gdi = user_.gdi();
    RECT client;
    user_.GetClientRect(hwnd_, client);
    // The parent may change the colours and the brush through WM_CTLCOLOR before the fill.
    const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_EDIT);
    gdi.FillRect(hdc, client, background);
    if (!user_.IsWindowEnabled(hwnd_)) gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
    const COLORREF ink = gdi.GetTextColor(hdc);
    const RECT area = text_area();
    const int height = line_height();
    const std::string current = text();
    const std::vector<Line> all = lines();
    // The selection is drawn only while the control has the focus.
    const std::size_t sel_start = focused_ ? selection_start() : 0;
    const std::size_t sel_end = focused_ ? selection_end() : 0;
    // Clipping to the text area keeps scrolled text out of the margins and the scroll-bar strip.
    const HRGN clip = gdi.CreateRectRgnIndirect(area);
    gdi.SelectObject(hdc, clip);
    gdi.DeleteObject(clip);
    gdi.SetBkMode(hdc, TRANSPARENT);
    for (std::size_t i = first_line_; i < all.size(); ++i) {
        const int y = area.top + static_cast<int>(i - first_line_) * height;
        if (y >= area.bottom) break;
        const Line& line = all[i];
        const std::string_view whole =
            std::string_view(current).substr(line.start, line.end - line.start);
        const int x = area.left - scroll_x_;
        gdi.SetTextColor(hdc, ink);
        gdi.TextOut(hdc, x, y, shown(whole));
        // The selected part is drawn over the plain line in highlight colours.
        const std::size_t from = std::clamp(sel_start, line.start, line.end);
        const std::size_t to = std::clamp(sel_end, line.start, line.end);
        if (from < to) {
            const int left = x + width_of(whole.substr(0, from - line.start));
            const int right = x + width_of(whole.substr(0, to - line.start));
            fill_solid(gdi, hdc, RECT{left, y, right, y + height},
                       user_.GetSysColor(COLOR_HIGHLIGHT));
            gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_HIGHLIGHTTEXT));
            gdi.TextOut(hdc, left, y, shown(whole.substr(from - line.start, to - from)));
        }
        // At a wrap boundary, one offset ends a line and starts the next. line_of picks the later
        // line, so the caret is drawn only once.
        if (focused_ && caret_ >= line.start && caret_ <= line.end && line_of(caret_) == i) {
            const int caret_x = x + width_of(whole.substr(0, caret_ - line.start));
            fill_solid(gdi, hdc, RECT{caret_x, y, caret_x + 1, y + height}, ink);
        }
    }
    if (has_scroll_bar()) {
        // The clip is widened back to the whole client so the scroll bar can be drawn outside the
        // text area.
        const HRGN whole = gdi.CreateRectRgnIndirect(client);
        gdi.SelectObject(hdc, whole);
        gdi.DeleteObject(whole);
        const ScrollRange range{static_cast<int>(first_line_), static_cast<int>(all.size()) - 1,
                                visible_lines()};
        draw_scroll_bar(user_, hdc, scroll_bar_strip(user_, client), range);
    }
    user_.EndPaint(hwnd_, ps);
}

}  // namespace platform
