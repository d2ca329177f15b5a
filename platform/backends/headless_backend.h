// The backend without a display: windows live in memory on a fixed 1024 x 768 screen,
// message boxes and dialogs go to a log and are answered from the script, and tests
// inject keys and clicks.
#pragma once

#include <iosfwd>
#include <vector>

#include "platform/backends/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
  public:
    explicit HeadlessBackend(std::ostream& log) : log_(log) {}

    void poll_input(std::vector<InputEvent>& input) override;
    bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) override;
    bool unwatched() const override { return !draws_message_boxes_; }
    void log_line(std::string_view line) override;
    POINT screen_size() const override { return POINT{1024, 768}; }

    // The test API: input that the window manager picks up at its next look.
    void inject(const InputEvent& event) { pending_.push_back(event); }
    // A key pressed and released, typing `ch` when it is not 0.
    void press_key(WPARAM key, std::uint8_t ch = 0);
    // A left click at a point of the screen.
    void click(POINT screen);
    // Lets the window manager show its own message-box windows, as on a screen.
    void draw_message_boxes() { draws_message_boxes_ = true; }

  private:
    std::ostream& log_;
    std::vector<InputEvent> pending_;
    bool draws_message_boxes_ = false;
};

}  // namespace platform
