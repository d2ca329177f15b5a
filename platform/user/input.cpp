// Keyboard and mouse input turned into messages for the focused window or the window
// under the mouse; capture, the cursor, double clicks and scripted typing.
#include <cctype>
#include <cstdlib>

#include "platform/user/window_manager.h"

namespace platform {
namespace {

// x goes in the low and y in the high 16 bits; a negative coordinate keeps only its low bits, so x
// = -1 becomes 0xFFFF.
LPARAM point_lparam(POINT p) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(p.y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(p.x & 0xFFFF));
}

// The virtual key that types a character, 0 for one without its own key.
WPARAM virtual_key_of(std::uint8_t ch) {
    switch (ch) {
        case '\r':
            return VK_RETURN;
        case '\b':
            return VK_BACK;
        case '\t':
            return VK_TAB;
        case 27:
            return VK_ESCAPE;
        case ' ':
            return VK_SPACE;
        default:
            // Letters and digits use their upper-case character as the key code, so 'a' gives 'A';
            // punctuation gives 0.
            return std::isalnum(ch) ? static_cast<WPARAM>(std::toupper(ch)) : 0;
    }
}

bool is_system_key(const InputEvent& event) {
    return event.alt || event.key == VK_MENU || event.key == VK_F10;
}

}  // namespace

// Presents the display before reading the backend, then turns every event into zero or more queued
// messages.
void WindowManager::poll_backend() {
    present_now_and_then();
    std::vector<InputEvent> events;
    backend_.poll_input(events);
    for (const InputEvent& event : events)
        translate(event);
}

std::optional<MSG> WindowManager::next_input() {
    // The backend is polled only when the queue is empty, so messages already queued are taken
    // before any new event is read.
    if (input_.empty()) poll_backend();
    if (input_.empty()) return std::nullopt;
    MSG msg = input_.front();
    input_.pop_front();
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR) {
        // Keys go to the window that has the focus when they are taken: an earlier key
        // may have moved it. The key state follows them, as the program sees them.
        msg.hwnd = focus_ ? focus_ : active_;
        // keys_down_ is indexed by the key's low byte and changes only as key messages are taken,
        // so GetKeyState matches what the program has seen, not what the keyboard holds now.
        if (msg.message != WM_CHAR) keys_down_[msg.wParam & 0xFF] = msg.message == WM_KEYDOWN;
        // With neither focus nor an active window the key is dropped and the next message is taken
        // in its place.
        if (!msg.hwnd) return next_input();
    }
    return msg;
}

int WindowManager::GetKeyState(WPARAM key) const {
    // A held key reads negative and any other key 0; no toggle state is kept.
    return keys_down_[key & 0xFF] ? -128 : 0;
}

void WindowManager::translate(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // The window chosen here is replaced in next_input for key and character messages; with no
    // focus and no active window, key and character events are dropped.
    const HWND keyboard = focus_ ? focus_ : active_;
    switch (event.kind) {
        case Kind::KeyDown:
            if (!keyboard) break;
            // Alt and F10 belong to the menu: they come as system keys, a letter with Alt
            // as a system character.
            if (is_system_key(event)) {
                input_.push_back(MSG{keyboard, WM_SYSKEYDOWN, event.key, 1});
                // Only Alt with a letter or digit adds WM_SYSCHAR; Alt or F10 on their own give
                // just the system key.
                if (event.alt && std::isalnum(event.key)) {
                    input_.push_back(MSG{keyboard, WM_SYSCHAR, event.key, 1});
                }
            } else {
                input_.push_back(MSG{keyboard, WM_KEYDOWN, event.key, 1});
            }
            break;
        case Kind::KeyUp:
            if (keyboard) {
                input_.push_back(MSG{keyboard, is_system_key(event) ? WM_SYSKEYUP : WM_KEYUP,
                                     event.key, static_cast<LPARAM>(0xC0000001u)});
            }
            break;
        case Kind::Char:
            if (keyboard) input_.push_back(MSG{keyboard, WM_CHAR, event.key, 1});
            break;
        case Kind::MouseMove:
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            mouse_input(event);
            break;
        case Kind::Close:
            if (IsWindowEnabled(event.window)) input_.push_back(MSG{event.window, WM_CLOSE, 0, 0});
            break;
        case Kind::Resized: {
            Window* window = find(event.window);
            if (!window) break;
            const RECT insets = client_insets(*window);
            const int menu = window->menu ? GetSystemMetrics(SM_CYMENU) : 0;
            RECT rect = window->rect;
            // event.position is the backend's new client size; the frame is added back round it.
            // With insets 4/30/4/4, a 20-pixel menu and a 300 by 200 event, the window becomes 308
            // wide and 214 tall.
            rect.right = rect.left + insets.left + event.position.x + insets.right;
            rect.bottom = rect.top + insets.top - menu + event.position.y + insets.bottom;
            place(event.window, rect, true);
            break;
        }
        case Kind::Moved: {
            const Window* window = find(event.window);
            if (!window) break;
            const RECT insets = client_insets(*window);
            const int menu = window->menu ? GetSystemMetrics(SM_CYMENU) : 0;
            // event.position is the backend's client origin; taking off the insets and adding the
            // menu height gives the window origin, and the size is kept unchanged.
            const int x = event.position.x - insets.left;
            const int y = event.position.y + menu - insets.top;
            place(event.window,
                  RECT{x, y, x + window->rect.right - window->rect.left,
                       y + window->rect.bottom - window->rect.top},
                  false);
            break;
        }
        case Kind::Minimized:
            ShowWindow(event.window, SW_MINIMIZE);
            break;
        case Kind::Restored:
            if (IsIconic(event.window)) ShowWindow(event.window, SW_RESTORE);
            // Restoring also clears a maximised state, even for a window that was not minimised.
            if (Window* window = find(event.window)) window->show = ShowState::Normal;
            break;
        case Kind::Maximized:
            if (Window* window = find(event.window)) window->show = ShowState::Maximized;
            break;
    }
}

void WindowManager::mouse_input(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    POINT screen = event.position;
    // A position relative to a backend window is moved by its surface origin into screen
    // coordinates; an event for a window without a surface is dropped.
    if (event.window) {
        const Window* top = find(event.window);
        if (!top || !top->surface) return;
        const RECT surface_rect = view_of(event.window, *top).surface_rect;
        screen = POINT{surface_rect.left + event.position.x, surface_rect.top + event.position.y};
    }
    cursor_pos_ = screen;
    // Button 2 is the right button; any other number counts as the left.
    const WPARAM button = event.button == 2 ? MK_RBUTTON : MK_LBUTTON;
    if (event.kind == Kind::ButtonDown) buttons_ |= button;
    if (event.kind == Kind::ButtonUp) buttons_ &= ~button;

    // While capture is set, every mouse event goes to the capturing window, whatever lies under
    // the mouse, whether it is enabled and whether a menu bar was hit.
    HWND target = capture_;
    if (!target) {
        target = WindowFromPoint(screen);
        if (!target) return;
        const HWND top = top_level_of(target);
        if (!IsWindowEnabled(top)) return;
        POINT client = screen;
        ScreenToClient(top, client);
        // A press above the client area of a window with a menu bar activates it and becomes
        // WM_NCLBUTTONDOWN with HTMENU and screen coordinates; no client message is queued.
        if (client.y < 0 && has_menu_bar(top) && event.kind == Kind::ButtonDown) {
            SetActiveWindow(top);
            input_.push_back(MSG{top, WM_NCLBUTTONDOWN, HTMENU, point_lparam(screen)});
            return;
        }
        if (event.kind == Kind::ButtonDown) SetActiveWindow(top);
    }
    POINT client = screen;
    ScreenToClient(target, client);
    mouse_over_ = target;
    backend_.set_cursor(cursor_);

    UINT message = WM_MOUSEMOVE;
    if (event.kind == Kind::ButtonDown) {
        message = event.button == 2 ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        const Window* window = find(target);
        const Milliseconds now = clock_.now();
        // A double click needs a class with CS_DBLCLKS, the same window, a press within half the
        // double-click size on each axis of the last press (in client coordinates) and within the
        // double-click time.
        const bool near =
            std::abs(client.x - last_click_.position.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            std::abs(client.y - last_click_.position.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (message == WM_LBUTTONDOWN && window && (window->class_style & CS_DBLCLKS) &&
            last_click_.hwnd == target && near && now - last_click_.time <= GetDoubleClickTime()) {
            message = WM_LBUTTONDBLCLK;
            // Clearing the last click makes a third quick press a single click again.
            last_click_ = LastClick{};
        } else if (message == WM_LBUTTONDOWN) {
            last_click_ = LastClick{target, client, now};
        }
    } else if (event.kind == Kind::ButtonUp) {
        message = event.button == 2 ? WM_RBUTTONUP : WM_LBUTTONUP;
    }
    // wParam holds the buttons after this event, so a button-up no longer includes its own button.
    input_.push_back(MSG{target, message, static_cast<WPARAM>(buttons_), point_lparam(client)});
}

HWND WindowManager::SetCapture(HWND hwnd) {
    if (!find(hwnd)) return {};
    backend_.capture_mouse(true);
    // Returns the earlier capture; for an unknown window the capture is unchanged and null is
    // returned.
    return std::exchange(capture_, hwnd);
}

void WindowManager::ReleaseCapture() {
    capture_ = {};
    backend_.capture_mouse(false);
}

void WindowManager::SetCursorPos(int x, int y) {
    cursor_pos_ = POINT{x, y};
    backend_.warp_cursor(cursor_pos_);
}

HCURSOR WindowManager::LoadCursor(int instance, int id) const {
    // Only system cursors with instance 0 and one of the listed IDs load; the handle is the ID
    // itself.
    if (instance != 0) return 0;
    switch (id) {
        case IDC_ARROW:
        case IDC_IBEAM:
        case IDC_WAIT:
        case IDC_CROSS:
        case IDC_UPARROW:
        case IDC_SIZE:
        case IDC_ICON:
        case IDC_SIZENWSE:
        case IDC_SIZENESW:
        case IDC_SIZEWE:
        case IDC_SIZENS:
            return static_cast<HCURSOR>(id);
        default:
            return 0;
    }
}

HCURSOR WindowManager::SetCursor(HCURSOR cursor) {
    const HCURSOR old = std::exchange(cursor_, cursor);
    // The backend is told only when the cursor changes, though mouse_input sets it again on every
    // mouse event.
    if (old != cursor) backend_.set_cursor(cursor);
    return old;
}

// Queues the key-down, character and key-up a real key press would give; a character without its
// own key uses key 0 for the down and up.
void WindowManager::type_character(std::uint8_t ch) {
    const HWND keyboard = focus_ ? focus_ : active_;
    if (!keyboard) return;
    const WPARAM key = virtual_key_of(ch);
    input_.push_back(MSG{keyboard, WM_KEYDOWN, key, 1});
    input_.push_back(MSG{keyboard, WM_CHAR, ch, 1});
    input_.push_back(MSG{keyboard, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u)});
}

}  // namespace platform
