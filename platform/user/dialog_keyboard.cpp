// The keyboard of dialogs: Tab and Shift+Tab move through the tab stops in the order the
// controls were made; Enter clicks the focused push button, else the default one (id 1
// when there is none); Esc gives id 2.
#include "platform/user/control_support.h"
#include "platform/user/window_manager.h"

namespace platform {

void WindowManager::set_dialog_keys(HWND hwnd, DialogKeys keys) {
    if (Window* window = find(hwnd)) window->dialog_keys = keys;
}

// Collects the tab stops in child order, skipping hidden, disabled and static controls. When the
// focus is on none of them, `at` starts at 0 for backwards and -1 for forwards, so the move lands
// on the last or the first stop.
void WindowManager::move_focus(HWND dialog, bool backwards) {
    std::vector<HWND> stops;
    for (HWND child : children(dialog)) {
        const std::uint32_t style = GetWindowStyle(child);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED) &&
            !(SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
            stops.push_back(child);
        }
    }
    if (stops.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t at = backwards ? 0 : -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] == focus_) at = i;
    }
    // Adding count - 1 instead of subtracting 1 keeps the sum non-negative. With 3 stops and the
    // focus on the first, backwards gives (0 + 2) % 3 = 2, the last stop.
    const HWND next = stops[static_cast<std::size_t>((at + (backwards ? count - 1 : 1)) % count)];
    SetFocus(next);
    // Controls that report DLGC_HASSETSEL, such as edit controls, get their whole text selected
    // when the focus arrives.
    if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessage(next, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    }
}

bool WindowManager::dialog_key(HWND dialog, const MSG& msg) {
    // Only a direct child of the dialog is asked which keys it wants. For the dialog itself or a
    // deeper window, `wants` stays 0.
    const HWND control = msg.hwnd != dialog && GetParent(msg.hwnd) == dialog ? msg.hwnd : HWND{};
    const LRESULT wants = control ? SendMessage(control, WM_GETDLGCODE, 0, 0) : 0;
    const bool all_keys = find(dialog)->dialog_keys == DialogKeys::All;
    const bool key_down = msg.message == WM_KEYDOWN;
    const WPARAM key = msg.wParam;
    // Tab is eaten both as the key press and as any other message whose wParam is the character
    // '\t'. Only the key press moves the focus.
    if ((key_down && key == VK_TAB) || (!key_down && key == '\t')) {
        if (wants & DLGC_WANTTAB) return false;
        if (key_down) move_focus(dialog, GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // When dialog_keys is not All, only Tab is handled.
    if (!all_keys) return false;
    if ((key_down && key == VK_RETURN) || (!key_down && key == '\r')) {
        if (wants & DLGC_WANTALLKEYS) return false;
        if (!key_down) return true;
        // A focused push button wins, then the first child reporting DLGC_DEFPUSHBUTTON. With
        // neither, IDOK is sent with an empty handle.
        HWND button = wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) ? control : HWND{};
        for (HWND child : children(dialog)) {
            if (!button && (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
                button = child;
            }
        }
        const int id = button ? GetDlgCtrlID(button) : IDOK;
        SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
                    MAKELPARAM(handle_word(button), static_cast<int>(BN_CLICKED)));
        return true;
    }
    // Esc can also arrive as the character 27; that message is eaten without sending anything.
    if ((key_down && key == VK_ESCAPE) || (!key_down && key == 27)) {
        if (key_down) {
            SendMessage(dialog, WM_COMMAND, IDCANCEL,
                        MAKELPARAM(handle_word(GetDlgItem(dialog, IDCANCEL)), 0));
        }
        return true;
    }
    return false;
}

}  // namespace platform
