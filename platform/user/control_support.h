// What every control does the same way: telling its parent, asking it for colours,
// reading points out of mouse messages.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "platform/user/control_messages.h"

namespace platform {

class WindowManager;

// Window handles travel in the 16-bit words of WM_COMMAND and WM_CTLCOLOR.
inline int handle_word(HWND hwnd) {
    return hwnd.value;
}
inline HWND handle_from_word(int word) {
    return HWND(static_cast<std::uint32_t>(word & 0xFFFF));
}

inline POINT point_of(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(lParam))),
                 static_cast<std::int16_t>(HIWORD(static_cast<std::uint32_t>(lParam)))};
}

// WM_COMMAND to the parent: the control id, the control and the notification code.
void notify_parent(WindowManager& user, HWND control, WPARAM code);

// Sets the system's colours on the DC, then lets the parent change them through
// WM_CTLCOLOR; the brush to fill the background with.
HBRUSH control_colors(WindowManager& user, HWND control, HDC hdc, int kind);

}  // namespace platform
