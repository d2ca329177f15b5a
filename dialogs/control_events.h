// What controls tell the program: their notifications, the dialog wait that copies
// their states into variables, and the event source the program reads.
#pragma once

#include "platform/types.h"

namespace kova {

struct DialogRuntime;

// WM_COMMAND with a control id (1300 + index) to output window `window`.
void on_control_notification(DialogRuntime& rt, int window, platform::WPARAM id,
                             platform::LPARAM lParam);

}  // namespace kova
