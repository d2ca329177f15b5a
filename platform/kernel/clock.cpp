/*
 * Provides two Clock implementations through factory functions. The monotonic one counts real
 * milliseconds since it was built, using steady_clock. The virtual one holds a value that only
 * advance_to changes.
 */
#include "platform/kernel/clock.h"

#include <algorithm>
#include <chrono>

namespace platform {
namespace {

class MonotonicClock final : public Clock {
  public:
    Milliseconds now() const override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        // Elapsed time is truncated to whole milliseconds.
        return static_cast<Milliseconds>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    bool is_virtual() const override { return false; }
    void advance_to(Milliseconds) override {}

  private:
    // Captured when the clock is built, so now() starts near 0.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
  public:
    Milliseconds now() const override { return now_; }
    bool is_virtual() const override { return true; }
    // max keeps the clock from running backward: an earlier time is ignored.
    void advance_to(Milliseconds when) override { now_ = std::max(now_, when); }

  private:
    Milliseconds now_ = 0;
};

}  // namespace

std::unique_ptr<Clock> make_monotonic_clock() {
    return std::make_unique<MonotonicClock>();
}
std::unique_ptr<Clock> make_virtual_clock() {
    return std::make_unique<VirtualClock>();
}

}  // namespace platform
