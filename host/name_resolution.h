// Which file a load opens and what the program's argument string becomes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kova {

struct ResolvedName {
    std::string file_name;
    std::optional<std::string> argument_string;  // nullopt: keep the previous one
};

// `first_bound_load`: a bound executable's first load, where the command line belongs to
// the program (or names an image after a star).
ResolvedName resolve_program_name(std::string_view command_line, bool first_bound_load,
                                  std::string_view own_executable);

}  // namespace kova
