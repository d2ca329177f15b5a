// Taking scripted steps: keys go to the window with the keyboard focus, clicks to the
// controls and points of the program's current window, a close to its close box, menu
// choices to the bar; answers wait at the front for the box or dialog that asks.
#include "platform/user/control_support.h"
#include "platform/user/window_manager.h"

namespace platform {

// Replaces the whole queue and drops any steps not yet taken; append_script below keeps them and
// adds the new steps behind.
void WindowManager::set_script(std::deque<ScriptStep> steps) {
    script_ = std::move(steps);
}

void WindowManager::append_script(std::deque<ScriptStep> steps) {
    script_.insert(script_.end(), steps.begin(), steps.end());
}

// current_window picks the window that clicks and closes aim at, and take_step falls back to the
// active window when it is unset. waiting tells take_step_when_idle whether the program is ready
// for an input step.
void WindowManager::set_script_hooks(std::function<HWND()> current_window,
                                     std::function<bool()> waiting) {
    script_window_ = std::move(current_window);
    script_waiting_ = std::move(waiting);
}

// An empty queue is refilled from script_source_ when there is one, with wait passed on to it. The
// pointer is to the front step, which stays queued until the caller pops it.
const ScriptStep* WindowManager::next_step(bool wait) {
    if (script_.empty() && script_source_) script_ = script_source_(wait);
    return script_.empty() ? nullptr : &script_.front();
}

// Takes every menu choice at the front first, then one key, click or close. An answer at the front
// stops it and returns false, so the answer waits for its box.
bool WindowManager::type_scripted_key(bool wait) {
    if (script_error_) return false;
    const ScriptStep* next = next_step(wait);
    // A program that waits for a key is idle: menu choices before it are clicked.
    for (; next && next->kind == ScriptStep::Kind::Menu; next = next_step(wait)) {
        const std::string choice = next->text;
        script_.pop_front();
        take_menu_choice(choice);
    }
    // An empty queue that no source refills, or an answer at the front, leaves nothing typed.
    if (!next || !next->is_input()) return false;
    // Copied before popping, because next points at the front element that pop_front destroys.
    const ScriptStep step = *next;
    script_.pop_front();
    // A failed step records its script line and reason; once script_error_ is set, this method and
    // take_step_when_idle refuse every later step.
    if (std::optional<std::string> reason = take_step(step)) {
        script_error_ = ScriptError{step.line, *reason};
        // Nothing can go on as the script meant: the program ends.
        quit_code_ = 2;
        return false;
    }
    return true;
}

// Called when the program is idle. A menu choice is taken at once; an input step is taken only
// when script_waiting_ is set and returns true. An empty queue is not refilled from
// script_source_.
bool WindowManager::take_step_when_idle() {
    if (script_.empty() || script_error_) return false;
    const ScriptStep& next = script_.front();
    if (next.kind == ScriptStep::Kind::Menu) {
        const std::string choice = next.text;
        script_.pop_front();
        take_menu_choice(choice);
        return true;
    }
    return next.is_input() && script_waiting_ && script_waiting_() && type_scripted_key();
}

// Keys go to the focus window, else to the active window; with neither, the key is dropped.
// Shift+Tab queues four messages: Shift down, Tab down, Tab up, Shift up. No WM_CHAR is queued
// because its ch is 0.
void WindowManager::press_key(WPARAM key, std::uint8_t ch, bool shift) {
    const HWND keyboard = focus_ ? focus_ : active_;
    if (!keyboard) return;
    if (shift) input_.push_back(MSG{keyboard, WM_KEYDOWN, VK_SHIFT, 1});
    input_.push_back(MSG{keyboard, WM_KEYDOWN, key, 1});
    if (ch != 0) input_.push_back(MSG{keyboard, WM_CHAR, ch, 1});
    input_.push_back(MSG{keyboard, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u)});
    if (shift)
        input_.push_back(MSG{keyboard, WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001u)});
}

// Each click is a button-down and a button-up at the same screen point, both fed through
// mouse_input; times 2 sends two such pairs.
void WindowManager::click_at(POINT screen, int times) {
    for (int i = 0; i < times; ++i) {
        InputEvent press;
        press.kind = InputEvent::Kind::ButtonDown;
        press.position = screen;
        mouse_input(press);
        press.kind = InputEvent::Kind::ButtonUp;
        mouse_input(press);
    }
}

// Script control numbers are offsets from kFirstScriptControlId. With item 0 the click lands in
// the middle of the control's screen rectangle; otherwise the control must be a list box and the
// click lands mid-row on the item.
std::optional<std::string> WindowManager::click_control(HWND window, const ScriptStep& step) {
    const int times = step.kind == ScriptStep::Kind::DoubleClick ? 2 : 1;
    const HWND control = GetDlgItem(window, kFirstScriptControlId + step.control);
    const std::string number = std::to_string(step.control);
    if (!control || !IsWindowVisible(control)) return "control " + number + " is not there";
    RECT rect;
    if (step.item == 0) {
        GetWindowRect(control, rect);
        click_at(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, times);
        return std::nullopt;
    }
    const std::string_view class_name = find(control)->class_name;
    // Names that neither sort before the other are the same.
    if (NoCase()(class_name, "ListBox") || NoCase()("ListBox", class_name)) {
        return "control " + number + " is no list box";
    }
    const LRESULT count = SendMessage(control, LB_GETCOUNT, 0, 0);
    // Items count from 1, so an item equal to count is the last one; the parser already refuses
    // items below 1.
    if (step.item > count)
        return "list box " + number + " has no item " + std::to_string(step.item);
    // The list may not scroll far enough to put the item at the top, so the real top index is read
    // back.
    SendMessage(control, LB_SETTOPINDEX, static_cast<WPARAM>(step.item - 1), 0);
    const LRESULT top = SendMessage(control, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessage(control, LB_GETITEMHEIGHT, 0, 0);
    GetClientRect(control, rect);
    // Example: item 5 with a read-back top of 2 and a row height of 16 gives y = (5-1-2)*16 + 8 =
    // 40 in client coordinates.
    POINT point{rect.right / 2, static_cast<int>((step.item - 1 - top) * height + height / 2)};
    ClientToScreen(control, point);
    click_at(point, times);
    return std::nullopt;
}

// Answer and Menu steps break out and do nothing here; type_scripted_key never passes them to this
// method.
std::optional<std::string> WindowManager::take_step(const ScriptStep& step) {
    const HWND window = script_window_ ? script_window_() : active_;
    switch (step.kind) {
        case ScriptStep::Kind::Character:
            type_character(step.ch);
            return std::nullopt;
        case ScriptStep::Kind::Key:
            press_key(step.key, step.ch, step.shift);
            return std::nullopt;
        case ScriptStep::Kind::Click:
        case ScriptStep::Kind::DoubleClick:
            return click_control(window, step);
        case ScriptStep::Kind::ClickAt: {
            // A ClickAt point is in the current window's client coordinates and is turned into
            // screen coordinates before the click.
            if (!window) return std::string("no window is current");
            POINT point = step.at;
            ClientToScreen(window, point);
            click_at(point, 1);
            return std::nullopt;
        }
        case ScriptStep::Kind::Close:
            // WM_CLOSE is queued only to an enabled window; otherwise the step fails with a
            // reason.
            if (!window || !IsWindowEnabled(window)) return std::string("no window can be closed");
            input_.push_back(MSG{window, WM_CLOSE, 0, 0});
            return std::nullopt;
        case ScriptStep::Kind::Answer:
        case ScriptStep::Kind::Menu:
            break;
    }
    return std::nullopt;
}

}  // namespace platform
