// DOS file names as programs write them, mapped onto host paths: a drive letter, '\' or '/'
// between components, names in code page 437 and any case. Existing components are found
// whatever their case (the exact spelling first); new ones are made as the program spells
// them. ".." stops at a drive's root, so a name never leaves the drive's folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/drive_map.h"

namespace platform {

// Device names, in any folder and with any extension.
enum class DosDevice { None, Null, Printer, Serial, Auxiliary, Console };

struct ResolvedName {
    int error = 0;  // DOS error number: 2 for a drive letter that is not mapped
    int drive = 0;
    std::string below_root;  // host names below the drive's folder, joined with '/'
    std::string path;        // where the name lies on the host
    DosDevice device = DosDevice::None;
};

// Resolves a name against the drives and the current folders; the name ends at a zero byte.
ResolvedName resolve_dos_name(std::string_view name, const DriveMap& drives,
                              const DosDirectories& dirs);

bool is_dos_separator(char ch);

}  // namespace platform
