// Drive letters from WIN.INI and the folder a program starts in.
#include "platform/kernel/drive_map.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using kova::testing::TempFolder;

// With an empty profile only C: is mapped, and it is the start folder.
TEST(DriveMap, CIsTheStartFolderUnlessWinIniMapsIt) {
    TempFolder start;
    const DriveMap plain = drives_from_profile("", start.path().string());
    EXPECT_EQ(plain.folders[kDriveC], start.path().string());
    for (int drive = 0; drive < kDriveCount; ++drive)
        EXPECT_EQ(plain.mapped(drive), drive == kDriveC) << drive;

    // The trailing slash on d is dropped, an empty C= unmaps C:, the relative z value is ignored,
    // the "1" key is not a drive, and Q keeps the root "/"; the section name is lower case here
    // and capitalised in the next test.
    const std::string ini = "[drives]\nd = " + (start / "d") + "/\nC=\nz=relative\n1=/x\nQ=/\n";
    const DriveMap mapped = drives_from_profile(ini, start.path().string());
    EXPECT_FALSE(mapped.mapped(kDriveC));
    EXPECT_EQ(mapped.folders[3], start / "d");
    EXPECT_FALSE(mapped.mapped(25));  // relative folders are not taken
    EXPECT_EQ(mapped.folders['Q' - 'A'], "/");
}

TEST(DriveMap, TildeIsTheHomeFolder) {
    TempFolder home;
    // HOME is saved before "~" is expanded from it, and set back afterwards.
    const char* saved = getenv("HOME");
    const std::string saved_home = saved ? saved : "";
    setenv("HOME", home.path().c_str(), 1);
    const DriveMap drives = drives_from_profile("[Drives]\nH=~/basic\n", "/");
    EXPECT_EQ(drives.folders['H' - 'A'], home / "basic");
    setenv("HOME", saved_home.c_str(), 1);
}

TEST(DriveMap, StartsInTheDeepestDriveHoldingTheStartFolder) {
    TempFolder root;
    root.make_folder("d/sub/deeper");
    DriveMap drives;
    drives.folders[kDriveC] = root.path().string();
    drives.folders[3] = root / "d";
    // The start folder lies under both C: and D:, and the deeper D: wins, with the rest of the
    // path as its current folder; other drives keep an empty one.
    const DosDirectories inside = initial_directories(drives, root / "d/sub/deeper");
    EXPECT_EQ(inside.current_drive, 3);
    EXPECT_EQ(inside.current[3], "sub/deeper");
    EXPECT_EQ(inside.current[kDriveC], "");

    const DosDirectories at_root = initial_directories(drives, root.path().string());
    EXPECT_EQ(at_root.current_drive, kDriveC);
    EXPECT_EQ(at_root.current[kDriveC], "");

    // A folder beside the drive's, whose name only begins like it, is not on the drive.
    root.make_folder("dd");
    drives.folders[kDriveC] = root / "d";
    drives.folders[3].clear();
    const DosDirectories outside = initial_directories(drives, root / "dd");
    EXPECT_EQ(outside.current_drive, kDriveC);
    EXPECT_EQ(outside.current[kDriveC], "");
}

}  // namespace
}  // namespace platform
