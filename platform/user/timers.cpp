// Timers: WM_TIMER comes when nothing else is waiting, for the timer due first.
#include "platform/user/window_manager.h"

#include <algorithm>
#include <tuple>

namespace platform {

namespace {

// Timers due at the same moment come in the order of their window and id.
bool comes_first(const auto& a, const auto& b) {
    return std::tie(a.due, a.hwnd, a.id) < std::tie(b.due, b.hwnd, b.id);
}

}  // namespace

UINT WindowManager::SetTimer(HWND hwnd, UINT id, UINT elapse_ms) {
    ++stats_.set_timer_calls;
    if (hwnd && !find(hwnd)) return 0;
    const Timer timer{hwnd, id, elapse_ms, clock_.now() + elapse_ms};
    auto same = std::find_if(timers_.begin(), timers_.end(),
                             [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (same == timers_.end()) {
        timers_.push_back(timer);
    } else {
        *same = timer;
    }
    return id == 0 ? 1 : id;
}

BOOL WindowManager::KillTimer(HWND hwnd, UINT id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

std::optional<MSG> WindowManager::due_timer() {
    const Milliseconds now = clock_.now();
    Timer* due = nullptr;
    for (Timer& timer : timers_) {
        if (timer.due <= now && (!due || comes_first(timer, *due))) due = &timer;
    }
    if (!due) return std::nullopt;
    due->due = now + due->elapse;
    return MSG{due->hwnd, WM_TIMER, due->id, 0};
}

std::optional<Milliseconds> WindowManager::next_timer_due() const {
    std::optional<Milliseconds> next;
    for (const Timer& timer : timers_) {
        if (!next || timer.due < *next) next = timer.due;
    }
    return next;
}

}  // namespace platform
