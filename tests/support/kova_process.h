// kova as a child process on a private X server, killed and reaped however a test ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/xvfb.h"

namespace kova::testing {

class KovaProcess {
  public:
    // Starts kova with `arguments` (the program image last) on the server's display.
    KovaProcess(const Xvfb& server, const std::vector<std::string>& arguments);
    ~KovaProcess();
    KovaProcess(const KovaProcess&) = delete;
    KovaProcess& operator=(const KovaProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, or nothing when kova has not ended within the time; -1 when a
    // signal ended it.
    std::optional<int> wait_for_exit(std::chrono::milliseconds time);
    // xdotool on the server's display, with its arguments.
    std::string xdotool(const std::string& arguments) const;
    // kova's first visible window, waited for.
    std::string main_window() const;

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::optional<int> status_;
};

}  // namespace kova::testing
