// The drives a program sees: letters mapped to host folders, and where it stands on them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

constexpr int kDriveCount = 26;
constexpr int kDriveC = 2;

// Host folders of the letters A: to Z:; an empty folder is a letter not mapped.
struct DriveMap {
    std::array<std::string, kDriveCount> folders;

    bool mapped(int drive) const {
        return drive >= 0 && drive < kDriveCount && !folders[drive].empty();
    }
};

// The [Drives] entries of a WIN.INI text (D=/folder or D=~/folder; D= unmaps the letter)
// over the default: C: is the start folder.
DriveMap drives_from_profile(std::string_view ini_text, const std::string& start_folder);

// The current drive and one current folder per drive, in host names below the drive's
// folder joined with '/' ("" at the root).
struct DosDirectories {
    int current_drive = kDriveC;
    std::array<std::string, kDriveCount> current;
};

// The start folder when a drive holds it (the drive with the deepest folder), else C:\ .
DosDirectories initial_directories(const DriveMap& drives, const std::string& start_folder);

}  // namespace platform
