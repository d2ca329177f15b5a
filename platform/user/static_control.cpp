/*
 * Handles a static control's messages and paints it according to its style. The rectangle and
 * frame styles fill or outline the client area in a fixed colour. Any other style fills with the
 * brush that control_colors returns and draws the window text left-aligned, centred or
 * right-aligned. handle keeps the font set by WM_SETFONT and invalidates the control after changes
 * that alter its look.
 */
#include "platform/user/static_control.h"

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"

namespace platform {

LRESULT StaticControl::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            // Erasing is skipped because paint fills or frames the client area itself.
            return 1;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETFONT:
            font_ = HFONT(wParam);
            // The font is always stored; a nonzero lParam also asks for a redraw.
            if (lParam) user_.InvalidateRect(hwnd_, nullptr, 1);
            return 0;
        case WM_GETFONT:
            return font_.value;
        case WM_ENABLE:
        case WM_SETTEXT: {
            // Default handling stores the new text or enabled state first, so the repaint that
            // follows draws it.
            const LRESULT result = user_.DefWindowProc(hwnd_, msg, wParam, lParam);
            user_.InvalidateRect(hwnd_, nullptr, 1);
            return result;
        }
        default:
            return user_.DefWindowProc(hwnd_, msg, wParam, lParam);
    }
}

void StaticControl::paint() {
    PAINTSTRUCT ps;
    const HDC hdc = user_.BeginPaint(hwnd_, ps);
    if (!hdc) return;
    Gdi& gdi = user_.gdi();
    RECT client;
    user_.GetClientRect(hwnd_, client);
    const std::uint32_t style = user_.GetWindowStyle(hwnd_);
    const COLORREF black = user_.GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF gray = user_.GetSysColor(COLOR_BTNSHADOW);
    const COLORREF white = RGB(255, 255, 255);
    switch (style & SS_TYPEMASK) {
        case SS_BLACKRECT:
            fill_solid(gdi, hdc, client, black);
            break;
        case SS_GRAYRECT:
            fill_solid(gdi, hdc, client, gray);
            break;
        case SS_WHITERECT:
            fill_solid(gdi, hdc, client, white);
            break;
        case SS_BLACKFRAME:
            frame_solid(gdi, hdc, client, black);
            break;
        case SS_GRAYFRAME:
            frame_solid(gdi, hdc, client, gray);
            break;
        case SS_WHITEFRAME:
            frame_solid(gdi, hdc, client, white);
            break;
        default: {
            const HBRUSH background = control_colors(user_, hwnd_, hdc, CTLCOLOR_STATIC);
            gdi.FillRect(hdc, client, background);
            // Without a stored font, the DC's current font is used.
            if (font_) gdi.SelectObject(hdc, font_);
            // Disabled text is grey; enabled text keeps the colour left in the DC after
            // control_colors.
            if (!user_.IsWindowEnabled(hwnd_)) {
                gdi.SetTextColor(hdc, user_.GetSysColor(COLOR_GRAYTEXT));
            }
            const std::string text = user_.GetWindowText(hwnd_);
            const POINT extent = caption_extent(gdi, hdc, text);
            int x = 0;
            // When the text is wider than the control, centred and right-aligned text start left
            // of 0.
            if ((style & SS_TYPEMASK) == SS_CENTER) x = (client.right - extent.x) / 2;
            if ((style & SS_TYPEMASK) == SS_RIGHT) x = client.right - extent.x;
            // With SS_NOPREFIX the text goes out unchanged through TextOut over the filled
            // background, and the old background mode is restored afterwards.
            if (style & SS_NOPREFIX) {
                const int old_mode = gdi.SetBkMode(hdc, TRANSPARENT);
                gdi.TextOut(hdc, x, 0, text);
                gdi.SetBkMode(hdc, old_mode);
            } else {
                draw_caption(gdi, hdc, x, 0, text);
            }
            break;
        }
    }
    user_.EndPaint(hwnd_, ps);
}

}  // namespace platform
