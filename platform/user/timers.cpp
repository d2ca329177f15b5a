// Timers: WM_TIMER comes when nothing else is waiting, for the timer due first.
#include "platform/user/window_manager.h"

namespace platform {

UINT WindowManager::SetTimer(HWND hwnd, UINT id, UINT elapse_ms) {
    ++stats_.set_timer_calls;
    if (hwnd != 0 && !find(hwnd)) return 0;
    timers_[{hwnd, id}] = Timer{elapse_ms, clock_.now() + elapse_ms};
    return id == 0 ? 1 : id;
}

BOOL WindowManager::KillTimer(HWND hwnd, UINT id) {
    return timers_.erase({hwnd, id}) != 0;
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

}  // namespace platform
