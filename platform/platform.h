// Everything kova reaches of the outside world, built once per process (or per test).
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>

#include "platform/backends/backend.h"
#include "platform/kernel/clock.h"
#include "platform/user/window_manager.h"

namespace platform {

struct PlatformOptions {
    bool virtual_time = false;
    std::deque<int> answers;  // message-box buttons to answer with, in order
};

class Platform {
  public:
    // The headless platform: message boxes are written to `log`.
    static std::unique_ptr<Platform> headless(const PlatformOptions& options, std::ostream& log);

    Clock& clock() { return *clock_; }
    Backend& backend() { return *backend_; }
    WindowManager& user() { return *user_; }

  private:
    Platform(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<WindowManager> user_;
};

}  // namespace platform
