// What DlgDirList shows and DlgDirSelect hands back: the files of a folder that match a
// file pattern, its subdirectories in brackets and the drives as "[-C-]", listed through
// the program's drives, so nothing outside them appears.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/drive_map.h"
#include "platform/types.h"

namespace platform {

inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;  // no ordinary files

struct DirListing {
    std::vector<std::string> entries;  // ANSI: files sorted, then [..], [SUB]..., [-C-]...
    std::string folder;                // the DOS path listed, such as "C:\DATA"
};

// Lists `path_spec` (an optional drive and folder, then a file pattern; none is "*.*")
// and makes its drive and folder the current ones. Nothing when the drive is not mapped or
// the folder does not exist; the current ones stay then.
std::optional<DirListing> list_directory(std::string_view path_spec, UINT attributes,
                                         const DriveMap& drives, DosDirectories& dirs);

// An entry as DlgDirSelect gives it: a folder as "SUB\" or "..\", a drive as "C:", both
// ready for a file pattern (`is_folder` set), a file as its name.
struct SelectedEntry {
    std::string text;
    bool is_folder = false;
};
SelectedEntry select_entry(std::string_view entry);

}  // namespace platform
