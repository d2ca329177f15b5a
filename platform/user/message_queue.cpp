// Sending, posting and fetching messages in the order the programs rely on.
#include "platform/user/window_manager.h"

#include <algorithm>
#include <utility>

namespace platform {

BOOL WindowManager::PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !find(hwnd)) return 0;
    posted_.push_back(MSG{hwnd, msg, wParam, lParam});
    return 1;
}

LRESULT WindowManager::SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Sending changes nothing by itself: what the procedure changes, it reaches for.
    const Window* window = std::as_const(*this).find(hwnd);
    if (!window) return 0;
    if (window->dialog_proc) {
        const DialogProcedure proc = window->dialog_proc;
        const BOOL handled = (*proc)(hwnd, msg, wParam, lParam);
        return handled || !find(hwnd) ? handled : DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if (!window->proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_PAINTICON) {
        const WindowProcedure proc = window->proc;
        const HWND outer = std::exchange(painting_icon_, hwnd);
        const LRESULT result = (*proc)(hwnd, msg, wParam, lParam);
        painting_icon_ = outer;
        return result;
    }
    // A class's procedure, shared without a count, outlives its windows: it is called where
    // it stands. Others are held while they run.
    if (window->proc.use_count() == 0) return (*window->proc)(hwnd, msg, wParam, lParam);
    const WindowProcedure proc = window->proc;
    return (*proc)(hwnd, msg, wParam, lParam);
}

LRESULT WindowManager::SendTextMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       std::string_view text, std::string* answer) {
    std::string outer = std::exchange(message_text_, std::string(text));
    const LRESULT result = SendMessage(hwnd, msg, wParam, lParam);
    if (answer) *answer = message_text_;
    message_text_ = std::move(outer);
    return result;
}

void WindowManager::PostQuitMessage(int exit_code) {
    quit_code_ = exit_code;
}

void WindowManager::set_outside_source(int wake_fd, std::function<void()> check) {
    backend_.set_wake_fd(wake_fd);
    outside_check_ = std::move(check);
}

std::optional<MSG> WindowManager::next_message() {
    if (outside_check_) outside_check_();
    if (!posted_.empty()) {
        MSG msg = posted_.front();
        posted_.pop_front();
        return msg;
    }
    if (quit_code_) return std::nullopt;
    if (auto input = next_input()) return input;
    if (auto paint = next_paint()) return paint;
    return due_timer();
}

bool WindowManager::idle_acted() {
    // A handler may push or pop others while it acts.
    for (std::size_t i = idle_handlers_.size(); i-- > 0;) {
        if (i >= idle_handlers_.size()) continue;
        const IdleHandler handler = idle_handlers_[i];
        if (handler()) return true;
    }
    return false;
}

bool WindowManager::nothing_due(bool poll) {
    if (poll) {
        poll_backend();
        if (!input_.empty()) return false;
    }
    // A paint can only have come due through a window reached for change since the last
    // look found none.
    if (unpainted_at_ != windows_.changes()) {
        if (next_paint()) return false;
        unpainted_at_ = windows_.changes();
    }
    if (timers_.empty()) return true;
    const Milliseconds now = clock_.now();
    return std::none_of(timers_.begin(), timers_.end(),
                        [now](const Timer& timer) { return timer.due <= now; });
}

BOOL WindowManager::PeekMessage(MSG& msg) {
    if (auto next = next_message()) {
        msg = *next;
        return 1;
    }
    return 0;
}

BOOL WindowManager::GetMessage(MSG& msg) {
    for (;;) {
        if (auto next = next_message()) {
            msg = *next;
            return 1;
        }
        if (quit_code_) {
            msg = MSG{{}, WM_QUIT, static_cast<WPARAM>(*quit_code_), 0};
            return 0;
        }
        // Idle while the program waits: the script's next step.
        if (take_step_when_idle()) continue;
        if (quit_code_) continue;
        if (idle_acted()) continue;
        const std::optional<Milliseconds> deadline = next_timer_due();
        if (deadline && clock_.is_virtual()) {
            clock_.advance_to(*deadline);
            continue;
        }
        present();
        if (!backend_.wait_for_input(deadline, clock_)) {
            // Nothing can ever arrive: the program would wait for ever.
            quit_code_ = 0;
        }
    }
}

LRESULT WindowManager::DispatchMessage(const MSG& msg) {
    ++stats_.dispatched;
    if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
        const HWND top = top_level_of(msg.hwnd);
        const Window* window = find(top);
        if (window && window->dialog_keys != DialogKeys::None && dialog_key(top, msg)) return 0;
    }
    const std::uint64_t paints_before = paints_begun_;
    const LRESULT result = SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    if (msg.message == WM_PAINT && paints_begun_ == paints_before) {
        // A procedure that answers WM_PAINT without BeginPaint would be asked again for ever.
        ValidateRect(msg.hwnd, nullptr);
    }
    if (msg.message == WM_PAINTICON) {
        if (Window* window = find(msg.hwnd)) window->icon_invalid = false;
    }
    return result;
}

}  // namespace platform
