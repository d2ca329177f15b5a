#pragma once

#include <string>

namespace kova {

struct HostRuntime;

// Process start up to the message loop: the print-file name, the class "KOVA" and the
// main window, whose creation loads the program. False when the process must end now.
bool start_process(HostRuntime& rt, const std::string& command_line);

// Dispatches messages until the program has ended; returns kova's exit status.
int message_loop(HostRuntime& rt);

// The application's entry point: both of the above.
int WinMain(HostRuntime& rt, const std::string& command_line);

}  // namespace kova
