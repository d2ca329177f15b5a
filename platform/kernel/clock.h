// Milliseconds since start-up, from the real monotonic clock or from a virtual
// clock that the message loop moves to the next due timer when nothing else is pending.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

using Milliseconds = std::uint64_t;

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Milliseconds now() const = 0;
    // True when waiting means jumping: the message loop never sleeps on a virtual clock.
    virtual bool is_virtual() const = 0;
    // Moves a virtual clock forward; a real clock ignores it.
    virtual void advance_to(Milliseconds when) = 0;
};

std::unique_ptr<Clock> make_monotonic_clock();
std::unique_ptr<Clock> make_virtual_clock();

}  // namespace platform
