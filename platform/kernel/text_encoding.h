// Conversions at the edge between program bytes and the UTF-8 text of the host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 ("ANSI") bytes to UTF-8.
std::string ansi_to_utf8(std::string_view ansi);

}  // namespace platform
