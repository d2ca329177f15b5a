// The backend without a display: windows live in memory on a fixed 1024 x 768 screen,
// message boxes go to a log as one line each and are answered from a script of button
// ids or with their default button, and tests inject keys and clicks.
#pragma once

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/backends/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(std::ostream& log, std::deque<std::string> answers);

    void poll_input(std::vector<InputEvent>& input) override;
    bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) override;
    std::optional<int> answer_message_box(std::string_view text, std::string_view caption,
                                          UINT type) override;
    std::optional<std::string> answer_dialog() override;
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
    std::deque<std::string> answers_;
    std::vector<InputEvent> pending_;
    bool draws_message_boxes_ = false;
};

}  // namespace platform
