// Loading the program into the main window: on WM_CREATE at start-up and after RUN or
// CHAIN with a file name.
#pragma once

namespace kova {

struct HostRuntime;

void load_program(HostRuntime& rt);

}  // namespace kova
