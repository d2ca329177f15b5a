// How the file-open dialog takes a typed name apart: the folder part and the file
// pattern, the default extension a pattern with a plain extension sets, and the
// extension added to a name without a dot.
#pragma once

#include <string>
#include <string_view>

namespace kova {

struct SplitFileSpec {
    std::string directory;  // up to and with the last ':' or '\', else empty
    std::string file;       // the rest
};
SplitFileSpec split_file_spec(std::string_view name);

// The text from the pattern's first dot, when it holds no wildcard; else nothing changes.
void take_extension_from_spec(std::string_view pattern, std::string& extension);

// The name with the extension appended when it has no dot anywhere, its folder part too.
std::string append_default_extension(std::string name, std::string_view extension);

}  // namespace kova
