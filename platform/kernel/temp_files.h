#pragma once

#include <string>
#include <string_view>

namespace platform {

// Creates an empty file with a unique name in the system's temporary folder and returns
// its path ("KRX1a2B3c.TMP" for the prefix "KRX"); empty when no file can be made.
std::string GetTempFileName(std::string_view prefix);

}  // namespace platform
