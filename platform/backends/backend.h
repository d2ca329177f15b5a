// What a display backend gives the window manager: input turned into messages,
// a way to wait for it, and message boxes shown to the user.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/types.h"

namespace platform {

class Backend {
  public:
    virtual ~Backend() = default;

    // Appends the input messages that arrived since the last call.
    virtual void poll_input(std::vector<MSG>& input) = 0;

    // Blocks until input may have arrived or the real-clock deadline passes.
    // Returns false when no input can ever arrive and there is no deadline.
    virtual bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) = 0;

    // Shows a modal message box and returns the id of the button chosen.
    virtual int message_box(std::string_view text, std::string_view caption, UINT type) = 0;
};

// The button a message box of this type gives when the user just presses Enter.
int default_button(UINT type);

}  // namespace platform
