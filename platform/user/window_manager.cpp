#include "platform/user/window_manager.h"

#include <algorithm>

namespace platform {

WindowManager::WindowManager(Clock& clock, Backend& backend) : clock_(clock), backend_(backend) {}

WindowManager::Window* WindowManager::find(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

const WindowManager::Window* WindowManager::find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

BOOL WindowManager::RegisterClass(const WNDCLASS& wc) {
    if (wc.lpszClassName.empty() || classes_.count(wc.lpszClassName) != 0) return 0;
    classes_.emplace(wc.lpszClassName, wc);
    return 1;
}

HWND WindowManager::CreateWindow(std::string_view class_name, std::string_view title,
                                 std::uint32_t style, HWND parent) {
    auto cls = classes_.find(class_name);
    if (cls == classes_.end()) return 0;
    const HWND hwnd = next_handle_++;
    Window window;
    window.class_name = std::string(class_name);
    window.text = std::string(title);
    window.style = style;
    window.parent = parent;
    window.visible = (style & WS_VISIBLE) != 0;
    window.proc = cls->second.lpfnWndProc;
    windows_.emplace(hwnd, std::move(window));
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    return hwnd;
}

BOOL WindowManager::DestroyWindow(HWND hwnd) {
    if (!find(hwnd)) return 0;
    std::vector<HWND> children;
    for (const auto& [handle, window] : windows_) {
        if (window.parent == hwnd) children.push_back(handle);
    }
    for (HWND child : children)
        DestroyWindow(child);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    windows_.erase(hwnd);
    for (auto it = timers_.begin(); it != timers_.end();) {
        it = it->first.first == hwnd ? timers_.erase(it) : std::next(it);
    }
    return 1;
}

BOOL WindowManager::IsWindow(HWND hwnd) const {
    return find(hwnd) != nullptr;
}

BOOL WindowManager::ShowWindow(HWND hwnd, int show) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const BOOL was_visible = window->visible;
    window->visible = show != SW_HIDE;
    return was_visible;
}

void WindowManager::UpdateWindow(HWND) {}

BOOL WindowManager::EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const BOOL was_disabled = !window->enabled;
    window->enabled = enable != 0;
    return was_disabled;
}

BOOL WindowManager::IsWindowEnabled(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window && window->enabled;
}

void WindowManager::SetWindowText(HWND hwnd, std::string_view text) {
    if (Window* window = find(hwnd)) window->text = std::string(text);
}

std::string WindowManager::GetWindowText(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window ? window->text : std::string();
}

LRESULT WindowManager::DefWindowProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CLOSE) DestroyWindow(hwnd);
    return 0;
}

BOOL WindowManager::PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd != 0 && !find(hwnd)) return 0;
    posted_.push_back(MSG{hwnd, msg, wParam, lParam});
    return 1;
}

LRESULT WindowManager::SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = find(hwnd);
    if (!window) return 0;
    if (window->dialog_proc) {
        // Copy: the procedure may end or destroy the dialog.
        DLGPROC proc = window->dialog_proc;
        return proc(hwnd, msg, wParam, lParam);
    }
    if (!window->proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    WNDPROC proc = window->proc;
    return proc(hwnd, msg, wParam, lParam);
}

void WindowManager::PostQuitMessage(int exit_code) {
    quit_code_ = exit_code;
}

std::optional<MSG> WindowManager::next_input() {
    backend_.poll_input(input_);
    if (input_.empty()) return std::nullopt;
    MSG msg = input_.front();
    input_.erase(input_.begin());
    return msg;
}

std::optional<MSG> WindowManager::due_timer() {
    const Milliseconds now = clock_.now();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due <= now && (due == timers_.end() || it->second.due < due->second.due)) {
            due = it;
        }
    }
    if (due == timers_.end()) return std::nullopt;
    due->second.due = now + due->second.elapse;
    return MSG{due->first.first, WM_TIMER, due->first.second, 0};
}

std::optional<Milliseconds> WindowManager::next_timer_due() const {
    std::optional<Milliseconds> next;
    for (const auto& [key, timer] : timers_) {
        if (!next || timer.due < *next) next = timer.due;
    }
    return next;
}

BOOL WindowManager::GetMessage(MSG& msg) {
    for (;;) {
        if (!posted_.empty()) {
            msg = posted_.front();
            posted_.pop_front();
            return 1;
        }
        if (quit_code_) {
            msg = MSG{0, WM_QUIT, static_cast<WPARAM>(*quit_code_), 0};
            return 0;
        }
        if (auto input = next_input()) {
            msg = *input;
            return 1;
        }
        if (auto timer = due_timer()) {
            msg = *timer;
            return 1;
        }
        const std::optional<Milliseconds> deadline = next_timer_due();
        if (deadline && clock_.is_virtual()) {
            clock_.advance_to(*deadline);
            continue;
        }
        if (!backend_.wait_for_input(deadline, clock_)) {
            // Nothing can ever arrive: the program would wait for ever.
            quit_code_ = 0;
        }
    }
}

LRESULT WindowManager::DispatchMessage(const MSG& msg) {
    ++stats_.dispatched;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

UINT WindowManager::SetTimer(HWND hwnd, UINT id, UINT elapse_ms) {
    ++stats_.set_timer_calls;
    if (hwnd != 0 && !find(hwnd)) return 0;
    timers_[{hwnd, id}] = Timer{elapse_ms, clock_.now() + elapse_ms};
    return id == 0 ? 1 : id;
}

BOOL WindowManager::KillTimer(HWND hwnd, UINT id) {
    return timers_.erase({hwnd, id}) != 0;
}

int WindowManager::DialogBox(std::string_view template_name, HWND owner, DLGPROC proc) {
    const HWND dialog = next_handle_++;
    Window window;
    window.class_name = "#32770";
    window.text = std::string(template_name);
    window.parent = owner;
    window.dialog_proc = std::move(proc);
    windows_.emplace(dialog, std::move(window));

    EnableWindow(owner, 0);
    SendMessage(dialog, WM_INITDIALOG, 0, 0);
    MSG msg;
    for (;;) {
        Window* self = find(dialog);
        if (!self || self->dialog_result) break;
        if (!GetMessage(msg)) {
            // Leave the quit for the outer loop.
            quit_code_ = msg.wParam;
            break;
        }
        DispatchMessage(msg);
    }
    const Window* self = find(dialog);
    const int result = self && self->dialog_result ? *self->dialog_result : -1;
    EnableWindow(owner, 1);
    windows_.erase(dialog);
    return result;
}

BOOL WindowManager::EndDialog(HWND dialog, int result) {
    Window* window = find(dialog);
    if (!window || !window->dialog_proc) return 0;
    window->dialog_result = result;
    return 1;
}

int WindowManager::MessageBox(HWND, std::string_view text, std::string_view caption, UINT type) {
    return backend_.message_box(text, caption, type);
}

}  // namespace platform
