// WinExec: a program of the old system's command line started as a Linux program.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramLookup {
    // The [Programs] entry of WIN.INI for a key (any case); none when absent.
    std::function<std::optional<std::string>(std::string_view key)> programs_entry;
    // The Linux path of an existing file named the DOS way; none when there is none.
    std::function<std::optional<std::string>(std::string_view dos_name)> resolve;
};

// Results below 32 are errors.
inline constexpr unsigned WINEXEC_FILE_NOT_FOUND = 2;
inline constexpr unsigned WINEXEC_BAD_FORMAT = 11;

// The program a command line names and its arguments, or an error below 32.
struct ResolvedCommand {
    std::vector<std::string> argv;
    unsigned error = 0;
};
// The [Programs] entry of the program's DOS name, else the file it names when that is a
// Linux executable, else a bare name on PATH (as written, then in lower case).
ResolvedCommand resolve_command(std::string_view command_line, const ProgramLookup& lookup);

// Starts the command line's program. Returns the low 16 bits of the pid (at least 32) or an error
// below 32; on an error `log` names the [Programs] entry that would help.
unsigned WinExec(std::string_view command_line, int show, const ProgramLookup& lookup,
                 std::ostream& log);

}  // namespace platform
