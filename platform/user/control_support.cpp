/*
 * Carries a control's two exchanges with its parent window: notifications sent as WM_COMMAND, and
 * colour requests sent as WM_CTLCOLOR. Both put the control's handle in the low word of lParam.
 */
#include "platform/user/control_support.h"

#include "platform/user/window_manager.h"

namespace platform {

void notify_parent(WindowManager& user, HWND control, WPARAM code) {
    const HWND parent = user.GetParent(control);
    // A control with no parent gets no notification.
    if (!parent) return;
    user.SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(user.GetDlgCtrlID(control)),
                     MAKELPARAM(handle_word(control), static_cast<int>(code)));
}

HBRUSH control_colors(WindowManager& user, HWND control, HDC hdc, int kind) {
    Gdi& gdi = user.gdi();
    gdi.SetTextColor(hdc, user.GetSysColor(COLOR_WINDOWTEXT));
    gdi.SetBkColor(hdc, user.GetSysColor(COLOR_WINDOW));
    const HWND parent = user.GetParent(control);
    const HBRUSH brush(static_cast<std::uint32_t>(
        user.SendMessage(parent, WM_CTLCOLOR, hdc.value, MAKELPARAM(handle_word(control), kind))));
    // A zero reply means the parent chose no brush, so the system window brush fills the
    // background.
    return brush ? brush : user.system_brush(COLOR_WINDOW);
}

}  // namespace platform
