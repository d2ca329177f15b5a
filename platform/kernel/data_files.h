// kova's installed data (its font configuration): found beside the running executable, so
// that an installed kova works wherever its prefix lies, then in the prefix it was built for.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path of a file of kova's data folder (share/kova); empty when none is found.
std::string find_data_file(std::string_view name);

}  // namespace platform
