// The file-open listing over a temporary C: and a second drive D:, E: not mapped.
#include "platform/user/dir_list.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using kova::testing::TempFolder;
using Entries = std::vector<std::string>;

// Drive numbers count from A as 0, so D is 3; kDriveC comes from the header.
constexpr int kDriveD = 3;
// Asks for folders and drives besides files; passing 0 instead lists files only, as the last check
// of the first test shows.
constexpr UINT kAll = DDL_DIRECTORY | DDL_DRIVES;

class DirList : public ::testing::Test {
  protected:
    // C: gets three top-level files and two nested folders; D: stays empty and E: is never mapped.
    DirList() {
        for (const char* name : {"b.dat", "a.dat", "notes.txt", "Sub/inner.dat", "Sub/Deep/x.dat"})
            c_.write(name, "x");
        drives_.folders[kDriveC] = c_.path().string();
        drives_.folders[kDriveD] = d_.path().string();
    }
    // Every call shares drives_ and dirs_, so a folder or drive entered by one call is where the
    // next relative spec starts.
    std::optional<DirListing> list(std::string_view path_spec, UINT attributes = kAll) {
        return list_directory(path_spec, attributes, drives_, dirs_);
    }

    TempFolder c_;
    TempFolder d_;
    DriveMap drives_;
    DosDirectories dirs_;
};

TEST_F(DirList, FilesSortedThenFoldersThenDrives) {
    const auto listing = list("*.dat");
    ASSERT_TRUE(listing);
    // Files come sorted and upper-cased, then folders in brackets, then mapped drives as [-X-];
    // SUB shows although it does not match *.dat, while NOTES.TXT is filtered out.
    EXPECT_EQ(listing->entries, (Entries{"A.DAT", "B.DAT", "[SUB]", "[-C-]", "[-D-]"}));
    EXPECT_EQ(listing->folder, "C:\\");
    EXPECT_EQ(list("*.*", 0)->entries, (Entries{"A.DAT", "B.DAT", "NOTES.TXT"}));
}

TEST_F(DirList, EnteringAFolderMakesItCurrentAndShowsTheWayUp) {
    const auto listing = list("SUB\\*.*");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->entries, (Entries{"INNER.DAT", "[..]", "[DEEP]", "[-C-]", "[-D-]"}));
    EXPECT_EQ(listing->folder, "C:\\SUB");
    // The current folder is kept in the host spelling of the tree, not the upper-case form shown
    // in the listing.
    EXPECT_EQ(dirs_.current[kDriveC], "Sub");
    // Relative names now start there; ".." stops at the root.
    EXPECT_EQ(list("DEEP\\")->folder, "C:\\SUB\\DEEP");
    // After DEEP the current folder is two levels down, so three steps up would pass the root and
    // are held there.
    EXPECT_EQ(list("..\\..\\..\\*.*")->folder, "C:\\");
}

TEST_F(DirList, ADriveSwitchesAndAnUnmappedOneListsNothing) {
    ASSERT_TRUE(list("D:*.*"));
    EXPECT_EQ(dirs_.current_drive, kDriveD);
    EXPECT_FALSE(list("E:*.*"));
    EXPECT_FALSE(list("C:\\NOWHERE\\*.*"));
    EXPECT_EQ(dirs_.current_drive, kDriveD);
}

struct SelectCase {
    const char* entry;
    const char* text;
    bool is_folder;
};

TEST(SelectEntry, FoldersAndDrivesComeReadyForASpecification) {
    // Folder entries lose their brackets and gain a backslash, a drive entry becomes its letter
    // and colon, and a lone bracket is taken as a plain file name.
    for (const SelectCase& c : {SelectCase{"[..]", "..\\", true},
                                SelectCase{"[SUB]", "SUB\\", true}, SelectCase{"[-C-]", "C:", true},
                                SelectCase{"A.DAT", "A.DAT", false}, SelectCase{"[", "[", false}}) {
        const SelectedEntry selected = select_entry(c.entry);
        EXPECT_EQ(selected.text, c.text) << c.entry;
        EXPECT_EQ(selected.is_folder, c.is_folder) << c.entry;
    }
}

}  // namespace
}  // namespace platform
