#pragma once

#include <string>

namespace kova {

struct Runtime;

// The application's entry point: registers the class, creates the main window (which
// loads the program) and runs the message loop. Returns kova's exit status.
int WinMain(Runtime& rt, const std::string& command_line);

}  // namespace kova
