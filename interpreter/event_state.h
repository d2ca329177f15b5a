// Event traps: menu events, ON TIMER, ON COM, SLEEP, the wait for an event, the close
// handler.
#pragma once

#include <array>
#include <cstdint>

namespace kova {

struct EventState {
    std::uint16_t EventInProgress = 0;  // 2 while a menu handler has not finished
    std::uint16_t EventReturnPoint = 0;
    bool WaitingForEvent = false;
    std::int16_t TimerInterval = 0;  // seconds
    std::uint16_t TimerHandler = 0;
    bool TimerEnabled = false;
    // ON COM handlers of serial-port slots 1 to 5 (index 0 unused).
    std::array<std::uint16_t, 6> ComHandler{};
    std::uint16_t ComEventPort = 0;
    bool SleepPending = false;
    std::uint16_t CloseHandlerAddress = 0;
};

}  // namespace kova
