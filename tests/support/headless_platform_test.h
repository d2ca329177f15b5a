// A test on the headless platform with the virtual clock: what the tests of windows,
// menus and message boxes share.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/scripted_answers.h"

namespace platform {

class HeadlessPlatformTest : public ::testing::Test {
  protected:
    // `answers`: the message-box buttons to answer with, in order.
    explicit HeadlessPlatformTest(std::deque<std::string> answers = {})
        : platform_(Platform::headless(options(std::move(answers)), log_)) {}

    WindowManager& user() { return platform_->user(); }
    Gdi& gdi() { return platform_->gdi(); }
    HeadlessBackend& input() { return *platform_->headless_input(); }
    // Dispatches what is waiting now, without jumping the clock to a timer.
    void drain() {
        MSG msg;
        while (user().PeekMessage(msg))
            user().DispatchMessage(msg);
    }

    std::ostringstream log_;  // the headless log: message boxes answered
    std::unique_ptr<Platform> platform_;

  private:
    static PlatformOptions options(std::deque<std::string> answers) {
        PlatformOptions o;
        o.virtual_time = true;
        o.script = kova::testing::answer_steps(std::move(answers));
        return o;
    }
};

}  // namespace platform
