// Starting other programs without a shell: the arguments reach them exactly as given.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits at blanks; a double-quoted part keeps its blanks (the quotes go).
std::vector<std::string> split_command_line(std::string_view line);

// Starts `argv` (argv[0] a path, or a name looked up on PATH) with stdin from /dev/null
// and stdout and stderr to our stderr. The child is reaped when it ends, never awaited.
// Returns the pid, or -errno when it could not be started.
pid_t start_detached(const std::vector<std::string>& argv);

// Runs `argv` to its end, as above but with stdout and stderr into `output` when given.
// Returns the exit status, or -1 when it could not be started or did not exit.
int run_to_end(const std::vector<std::string>& argv, std::string* output = nullptr);

// The executable found for a bare name on PATH; empty when none.
std::string find_on_path(std::string_view name);

}  // namespace platform
