/*
 * Turns one SDL event at a time into our input events, appended to the caller's list. Desktop
 * coordinates are divided by the view's scale, and events of windows that are not ours are
 * dropped. Only window events also yield a WindowChange, which tells the caller to repaint,
 * present at once or record a new show state; every other kind returns an empty change. Key
 * presses add the control characters that text input lacks, and text input adds the rest.
 */
#include "platform/backends/sdl_events.h"

#include "platform/backends/sdl_keys.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// Integer division truncates: with scale 2, desktop x 301 becomes 150. The scale must not be 0.
POINT unscaled(const DesktopView& view, int x, int y) {
    return POINT{x / view.scale, y / view.scale};
}

WindowChange translate_window(const SDL_WindowEvent& event, const DesktopView& view,
                              std::vector<InputEvent>& out) {
    WindowChange change;
    change.window = view.window_of(event.windowID);
    const HWND hwnd = change.window;
    // A window we do not know yields no events and a change that names no window.
    if (!hwnd) return change;
    const auto report = [&](Kind kind, POINT position = {}) {
        out.push_back(InputEvent{kind, hwnd, position, 0, 1});
    };
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            report(Kind::Close);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // data1 and data2 are the new width and height in desktop pixels; programs see them
            // divided by the scale, and the window is repainted.
            report(Kind::Resized, unscaled(view, event.data1, event.data2));
            change.repaint = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            report(Kind::Moved, unscaled(view, event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            report(Kind::Minimized);
            change.show = ShowState::Minimized;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            report(Kind::Maximized);
            change.show = ShowState::Maximized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            report(Kind::Restored);
            change.show = ShowState::Normal;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Exposure reports nothing to programs; the picture is shown again at once.
            change.repaint = true;
            change.present_now = true;
            break;
        default:
            break;
    }
    return change;
}

// A key gives its virtual key, and when pressed the control character it types, which
// desktop text input does not deliver.
void translate_key(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
    const SDL_Keycode key = event.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    const WPARAM vk = virtual_key_of_sdl(key);
    // Alt counts as a modifier on every key but the Alt key itself, so pressing Alt alone is not
    // reported as Alt-held.
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0 && vk != VK_MENU;
    if (vk) out.push_back(InputEvent{down ? Kind::KeyDown : Kind::KeyUp, {}, {}, vk, 1, alt});
    const bool control = (event.keysym.mod & KMOD_CTRL) != 0;
    // Only a press types a character: Ctrl+C gives 3, and a release gives just its KeyUp.
    if (!down) return;
    if (const std::uint8_t ch = control_character_of_sdl(key, control))
        out.push_back(InputEvent{Kind::Char, {}, {}, ch, 1});
}

// Typed text as Windows-1252 characters; with Alt held a letter picks from the menu and
// types nothing.
void translate_text(const SDL_TextInputEvent& event, const DesktopView& view,
                    std::vector<InputEvent>& out) {
    // A text event carries no modifiers, so the ones the view kept at its arrival are used.
    if (view.modifiers & KMOD_ALT) return;
    // Each Windows-1252 byte goes out through uint8_t, so that bytes above 127 do not become
    // negative values.
    for (const char ch : utf8_to_ansi(event.text))
        out.push_back(InputEvent{Kind::Char, {}, {}, static_cast<std::uint8_t>(ch), 1});
}

void translate_motion(const SDL_MouseMotionEvent& event, const DesktopView& view,
                      std::vector<InputEvent>& out) {
    if (const HWND hwnd = view.window_of(event.windowID))
        out.push_back(InputEvent{Kind::MouseMove, hwnd, unscaled(view, event.x, event.y), 0, 1});
}

// The left and right buttons, as buttons 1 and 2; the others mean nothing to programs.
void translate_button(const SDL_MouseButtonEvent& event, const DesktopView& view,
                      std::vector<InputEvent>& out) {
    const HWND hwnd = view.window_of(event.windowID);
    if (!hwnd || (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT)) return;
    const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp;
    // SDL's right button becomes 2 and its left 1; middle and extra buttons were dropped above.
    const int button = event.button == SDL_BUTTON_RIGHT ? 2 : 1;
    out.push_back(InputEvent{kind, hwnd, unscaled(view, event.x, event.y), 0, button});
}

}  // namespace

WindowChange translate_event(const SDL_Event& event, const DesktopView& view,
                             std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return translate_window(event.window, view, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(event.key, out);
            break;
        case SDL_TEXTINPUT:
            translate_text(event.text, view, out);
            break;
        case SDL_MOUSEMOTION:
            translate_motion(event.motion, view, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            translate_button(event.button, view, out);
            break;
        default:
            break;
    }
    return {};
}

}  // namespace platform
