/*
 * Runs one button window of any kind, push button, check box, radio button or group box, from its
 * messages. A mouse press sets capture and tracking_, mouse moves keep pressed_ in step with the
 * pointer, and a release inside the button or Space going up calls click. click updates check_ for
 * the auto kinds and sends BN_CLICKED to the parent. pressed_, focused_ and check_ hold the drawn
 * state: each change invalidates the window, and paint draws from them with one branch per kind.
 */
#include "platform/user/button_control.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"

namespace platform {
namespace {

// Side in pixels of the check box or radio circle; the caption starts 4 pixels past it, at x = 16.
constexpr int kCheckBoxSize = 12;

}  // namespace

LRESULT ButtonControl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Reporting the erase as done leaves the background to paint, which fills the client
            // area itself.
            return 1;  // painted whole in WM_PAINT
        case WM_GETDLGCODE:
            if (kind() == BS_GROUPBOX) return DLGC_STATIC;
            if (kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON) {
                return DLGC_BUTTON | DLGC_RADIOBUTTON;
            }
            if (!is_push()) return DLGC_BUTTON;
            // The default push button reports DLGC_DEFPUSHBUTTON; any other push button reports
            // DLGC_UNDEFPUSHBUTTON.
            return DLGC_BUTTON |
                   (kind() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            focused_ = msg == WM_SETFOCUS;
            // Losing focus drops a press, so neither a later mouse-up nor a Space release can
            // click, since both need pressed_.
            if (!focused_) set_pressed(false);
            user_.InvalidateRect(hwnd_, nullptr, 0);
            return 0;
        case WM_ENABLE:
        case WM_SETTEXT: {
            const LRESULT result = user_.DefWindowProc(hwnd_, msg, wParam, lParam);
            // The caption or enabled state has changed, so after DefWindowProc stores the change
            // the whole window is repainted with an erase.
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return result;
        }
        case WM_LBUTTONDOWN:
        // A double click presses like a single one, so a fast second click still counts.
        case WM_LBUTTONDBLCLK:
            if (kind() == BS_GROUPBOX) return 0;
            user_.SetFocus(hwnd_);
            // Capture keeps the mouse moves and the release coming here after the pointer leaves
            // the button.
            user_.SetCapture(hwnd_);
            tracking_ = true;
            set_pressed(true);
            return 0;
        case WM_MOUSEMOVE:
            if (tracking_) {
                RECT client;
                user_.GetClientRect(hwnd_, client);
                // Dragging out unpresses the button and dragging back in presses it again; only a
                // release with pressed_ set clicks.
                set_pressed(PtInRect(client, point_of(lParam)) != 0);
            }
            return 0;
        case WM_LBUTTONUP:
            if (!tracking_) return 0;
            tracking_ = false;
            user_.ReleaseCapture();
            if (pressed_) {
                set_pressed(false);
                click();
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && kind() != BS_GROUPBOX) set_pressed(true);
            return 0;
        case WM_KEYUP:
            // While the mouse is tracking, Space going up leaves the click to the mouse release.
            if (wParam == VK_SPACE && pressed_ && !tracking_) {
                set_pressed(false);
                click();
            }
            return 0;
        case BM_GETCHECK:
            return check_;
        case BM_SETCHECK:
            if (check_ != static_cast<int>(wParam)) {
                check_ = static_cast<int>(wParam);
                user_.InvalidateRect(hwnd_, nullptr, 0);
            }
            return 0;
        case BM_GETSTATE:
            // Check value in the low bits, 4 for pressed, 8 for focused: a checked, focused button
            // gives 1 | 8 = 9.
            return check_ | (pressed_ ? 4 : 0) | (focused_ ? 8 : 0);
        case BM_SETSTATE:
            // Changes only the pressed look; no click follows.
            set_pressed(wParam != 0);
            return 0;
        default:
            return user_.DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

void ButtonControl::set_pressed(bool pressed) {
    // Skipping unchanged states avoids a repaint on every mouse move while tracking.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    user_.InvalidateRect(hwnd_, nullptr, 0);
}

void ButtonControl::click() {
    if (kind() == BS_AUTOCHECKBOX) {
        // An auto check box toggles between 0 and 1; any other nonzero check becomes 0.
        check_ = check_ ? 0 : 1;
        user_.InvalidateRect(hwnd_, nullptr, 0);
    } else if (kind() == BS_AUTORADIOBUTTON) {
        check_ = 1;
        user_.InvalidateRect(hwnd_, nullptr, 0);
    }
    // The parent is told for every kind, including manual kinds whose check is unchanged.
    notify_parent(user_, hwnd_, BN_CLICKED);
}

void ButtonControl::paint() {
    PAINTSTRUCT ps;
    const HDC hdc = user_.BeginPaint(hwnd_, ps);
    // Without a DC nothing is drawn and EndPaint is not called.
    if (!hdc) return;
    Gdi& gdi = user_.gdi();
    RECT client;
    user_.GetClientRect(hwnd_, client);
    const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_BTN);
    const std::string caption = user_.GetWindowText(hwnd_);
    const bool enabled = user_.IsWindowEnabled(hwnd_) != 0;
    if (is_push()) {
        gdi.FillRect(hdc, client, background);
        draw_push_button(user_, hdc, client, caption,
                         PushButtonLook{pressed_, focused_, kind() == BS_DEFPUSHBUTTON, enabled});
    } else if (kind() == BS_GROUPBOX) {
        paint_group_box(hdc, client);
    } else {
        gdi.FillRect(hdc, client, background);
        TEXTMETRIC metrics;
        gdi.GetTextMetrics(hdc, metrics);
        // Centred vertically: a 20-pixel client puts the box at rows 4 to 15.
        const int top = (client.bottom - kCheckBoxSize) / 2;
        const RECT box{0, top, kCheckBoxSize, top + kCheckBoxSize};
        paint_check_mark(hdc, box);
        const int text_x = kCheckBoxSize + 4;
        const int text_y = (client.bottom - metrics.tmHeight) / 2;
        if (!enabled) gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
        draw_caption(gdi, hdc, text_x, text_y, caption);
        if (focused_) {
            const POINT extent = caption_extent(gdi, hdc, caption);
            // The focus frame sits one pixel out from the caption on each side and is cut at the
            // client's right edge.
            draw_focus_rect(gdi, hdc,
                            RECT{text_x - 1, text_y, std::min(text_x + extent.x + 1, client.right),
                                 text_y + extent.y});
        }
    }
    user_.EndPaint(hwnd_, ps);
}

void ButtonControl::paint_check_mark(HDC hdc, const RECT& box) const {
    Gdi& gdi = user_.gdi();
    const COLORREF ink = user_.GetSysColor(COLOR_WINDOWFRAME);
    const bool radio = kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON;
    // A pressed box fills with the button face color instead of white.
    const COLORREF fill = pressed_ ? user_.GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
    if (radio) {
        const HBRUSH brush = gdi.CreateSolidBrush(fill);
        const HGDIOBJ old_brush = gdi.SelectObject(hdc, brush);
        const HGDIOBJ old_pen = gdi.SelectObject(hdc, gdi.GetStockObject(BLACK_PEN));
        gdi.Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (check_) {
            gdi.SelectObject(hdc, gdi.GetStockObject(BLACK_BRUSH));
            // The dot is inset 3 pixels on each side, so a 12-pixel circle holds a 6-pixel dot.
            gdi.Ellipse(hdc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
        }
        // The old objects go back before the brush is deleted, so the brush is no longer selected
        // at that point.
        gdi.SelectObject(hdc, old_pen);
        gdi.SelectObject(hdc, old_brush);
        gdi.DeleteObject(brush);
        return;
    }
    fill_solid(gdi, hdc, box, fill);
    frame_solid(gdi, hdc, box, ink);
    if (check_) {
        // The X from corner to corner inside the frame.
        for (int i = 1; i < kCheckBoxSize - 1; ++i) {
            gdi.SetPixel(hdc, box.left + i, box.top + i, ink);
            gdi.SetPixel(hdc, box.right - 1 - i, box.top + i, ink);
        }
    }
}

void ButtonControl::paint_group_box(HDC hdc, const RECT& client) const {
    Gdi& gdi = user_.gdi();
    const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_BTN);
    const std::string caption = user_.GetWindowText(hwnd_);
    const POINT extent = caption_extent(gdi, hdc, caption);
    // The top of the frame runs through the middle of the caption's height.
    const int line = extent.y / 2;
    frame_solid(gdi, hdc, RECT{client.left, line, client.right, client.bottom},
                user_.GetSysColor(COLOR_WINDOWFRAME));
    // With no caption the frame stays unbroken.
    if (caption.empty()) return;
    // Starts at x = 8 and is 4 pixels wider than the text drawn at x = 10; it is filled with the
    // background to hide the frame line behind the text, and clipped to the client area.
    const RECT label{8, 0, std::min(8 + extent.x + 4, client.right), extent.y};
    gdi.FillRect(hdc, label, background);
    if (!user_.IsWindowEnabled(hwnd_)) gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
    draw_caption(gdi, hdc, 10, 0, caption);
}

}  // namespace platform
