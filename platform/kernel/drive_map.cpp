/*
 * Builds the drive letter table from the [Drives] section of WIN.INI and picks the drive and
 * folder a program starts in. Every folder goes through canonical_folder, so the prefix test in
 * below compares both sides in the same form.
 */
#include "platform/kernel/drive_map.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/kernel/ini_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// weakly_canonical resolves links in the part of the path that exists; when it fails, only "." and
// ".." are folded.
std::string canonical_folder(const fs::path& folder) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(folder, error);
    if (error) canonical = folder.lexically_normal();
    // "/data/" and "/data" are one drive folder.
    if (!canonical.has_filename() && canonical.has_parent_path() &&
        canonical != canonical.root_path()) {
        canonical = canonical.parent_path();
    }
    return canonical.string();
}

std::string expanded_folder(const std::string& value) {
    // "~" alone gives HOME itself and "~/games" gives HOME/games; an unset or empty HOME leaves
    // the letter unmapped.
    if (value.starts_with("~/") || value == "~") {
        const char* home = getenv("HOME");
        if (!home || !*home) return {};
        return canonical_folder(fs::path(home) / value.substr(value.size() > 1 ? 2 : 1));
    }
    // Relative and empty values give an empty folder, which unmaps the letter.
    if (!value.starts_with("/")) return {};
    return canonical_folder(value);
}

// The part of `path` below `folder`, or none when it is elsewhere.
std::optional<std::string> below(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    // Compared component by component, so "/data2/x" is not below "/data".
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return std::nullopt;
    }
    fs::path rest;
    for (; p != path.end(); ++p)
        if (!p->empty()) rest /= *p;
    return rest.string();
}

}  // namespace

DriveMap drives_from_profile(std::string_view ini_text, const std::string& start_folder) {
    DriveMap drives;
    // A C entry in the section replaces this default.
    drives.folders[kDriveC] = canonical_folder(start_folder);
    for (const IniEntry& entry : ini_section(ini_text, "Drives")) {
        if (entry.key.size() != 1) continue;
        // Clearing the ASCII lower-case bit turns "d" into "D"; keys that are not letters fail the
        // next test.
        const char letter = static_cast<char>(entry.key[0] & ~0x20);
        if (letter < 'A' || letter > 'Z') continue;
        drives.folders[letter - 'A'] = expanded_folder(entry.value);
    }
    return drives;
}

DosDirectories initial_directories(const DriveMap& drives, const std::string& start_folder) {
    DosDirectories dirs;
    const fs::path start = canonical_folder(start_folder);
    std::size_t deepest = 0;
    std::optional<std::string> place;
    // With C: "/home/u", D: "/home/u/games" and start "/home/u/games/x", D: wins with current
    // folder "x". Of two folders of equal length, the earlier letter stays.
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if (!drives.mapped(drive)) continue;
        const auto rest = below(start, drives.folders[drive]);
        const std::size_t depth = drives.folders[drive].size() + 1;
        if (!rest || depth <= deepest) continue;
        deepest = depth;
        dirs.current_drive = drive;
        place = rest;
    }
    if (place) dirs.current[dirs.current_drive] = *place;
    return dirs;
}

}  // namespace platform
