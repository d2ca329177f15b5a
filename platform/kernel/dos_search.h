// DOS wildcard searches: '*' and '?' in the last component of a name, matched in the 8.3
// way. A search sees only names that fit 8.3, shows them in upper case and sorts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/drive_map.h"

namespace platform {

struct DosDirEntry {
    std::string name;  // 8.3 form, upper case, code page 437
    std::string path;  // the host path
    bool is_directory = false;
};

bool has_wildcards(std::string_view name);

// Where the folder part of a name ends: after its last separator or its drive.
std::size_t folder_length(std::string_view name);

// The 8.3 form of a code page 437 name in upper case; empty when the name does not fit.
std::string dos_8_3_name(std::string_view name);

// Whether an 8.3 name fits a pattern: each part is padded to 8 and 3 characters; '?' takes
// any character or the padding, '*' stands for '?' to the end of its part. "." and ".."
// are names too.
bool matches_8_3(std::string_view pattern, std::string_view name);

// The entries of the pattern's folder that match it, sorted; below a drive's root also
// "." and "..", as DOS lists them. Empty when the folder does not exist.
std::vector<DosDirEntry> find_dos_matches(std::string_view pattern, const DriveMap& drives,
                                          const DosDirectories& dirs);

}  // namespace platform
