/*
 * Splits a load's command line into the file to open and the program's argument string, treating a
 * bound executable's first load apart.
 */
#include "host/name_resolution.h"

namespace kova {

ResolvedName resolve_program_name(std::string_view command_line, bool first_bound_load,
                                  std::string_view own_executable) {
    if (first_bound_load) {
        // "*NAME": the whole rest is the image file's name, blanks and all.
        if (!command_line.empty() && command_line.front() == '*') {
            return {std::string(command_line.substr(1)), std::string()};
        }
        // Without a star, the bound executable loads its own image, and the whole command line
        // becomes the argument string.
        return {std::string(own_executable), std::string(command_line)};
    }
    const auto blank = command_line.find(' ');
    // "A.BAS X Y" gives "A.BAS" and "X Y"; with no blank the argument string keeps its previous
    // value.
    if (blank == std::string_view::npos) return {std::string(command_line), std::nullopt};
    return {std::string(command_line.substr(0, blank)),
            std::string(command_line.substr(blank + 1))};
}

}  // namespace kova
