// Opening data files, region locks, renaming without replacing, free space, DOS numbers.
#include "platform/kernel/file_services.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using kova::testing::TempFolder;

TEST(FileServices, OpenInTheFourWays) {
    TempFolder folder;
    folder.write("old.txt", "kept");
    // A missing file read gives ENOENT in error.
    EXPECT_EQ(open_data_file(folder / "missing", FileAccess::Read).error, ENOENT);
    EXPECT_TRUE(open_data_file(folder / "old.txt", FileAccess::Read).fd);

    // ReadWrite keeps the existing contents and creates a missing file empty.
    OpenedFile random = open_data_file(folder / "old.txt", FileAccess::ReadWrite);
    ASSERT_TRUE(random.fd);
    EXPECT_EQ(lseek(random.fd.get(), 0, SEEK_END), 4);  // never emptied
    EXPECT_TRUE(open_data_file(folder / "new.dat", FileAccess::ReadWrite).fd);
    EXPECT_EQ(folder.read("new.dat"), "");

    OpenedFile append = open_data_file(folder / "old.txt", FileAccess::Append);
    ASSERT_TRUE(append.fd);
    // write_fully returns 0 on success, and reset returns the result of closing.
    EXPECT_EQ(write_fully(append.fd.get(), "!", 1), 0);
    EXPECT_EQ(append.fd.reset(), 0);
    EXPECT_EQ(folder.read("old.txt"), "kept!");

    // Write empties an existing file.
    EXPECT_TRUE(open_data_file(folder / "old.txt", FileAccess::Write).fd);
    EXPECT_EQ(folder.read("old.txt"), "");

    folder.make_folder("sub");
    // Opening a folder gives EISDIR for each of these three accesses.
    for (FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::ReadWrite})
        EXPECT_EQ(open_data_file(folder / "sub", access).error, EISDIR);
}

TEST(FileServices, PipeWithoutWriterDoesNotBlockTheOpen) {
    TempFolder folder;
    // With no writer, an open that waited for one would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(open_data_file(folder / "pipe", FileAccess::Read).fd);
}

TEST(FileServices, WritingToAFullDeviceFails) {
    OpenedFile full = open_data_file("/dev/full", FileAccess::Write);
    if (!full.fd) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(write_fully(full.fd.get(), "x", 1), ENOSPC);
    // ENOSPC maps to DOS error 28.
    EXPECT_EQ(dos_error_number(ENOSPC), 28);
}

// Locks conflict between two descriptors of one file even within one process.
TEST(FileServices, TwoDescriptorsOfOneFileConflict) {
    TempFolder folder;
    folder.write("shared.dat", std::string(100, 'x'));
    OpenedFile first = open_data_file(folder / "shared.dat", FileAccess::ReadWrite);
    OpenedFile second = open_data_file(folder / "shared.dat", FileAccess::ReadWrite);
    ASSERT_TRUE(first.fd && second.fd);
    // First holds 10 to 20, so 15 to 25 overlaps and fails while 20 to 30 only touches it.
    EXPECT_TRUE(lock_region(first.fd.get(), 10, 10));
    EXPECT_FALSE(lock_region(second.fd.get(), 15, 10));
    EXPECT_TRUE(lock_region(second.fd.get(), 20, 10));  // next to it, not over it
    EXPECT_TRUE(lock_region(first.fd.get(), 12, 2));    // its own range again
    // A zero-length region is refused.
    EXPECT_FALSE(lock_region(first.fd.get(), 0, 0));
    EXPECT_TRUE(unlock_region(first.fd.get(), 10, 10));
    // After the unlock, 15 to 20 lies in the freed range.
    EXPECT_TRUE(lock_region(second.fd.get(), 15, 5));
    first.fd.reset();
    second.fd.reset();
    OpenedFile third = open_data_file(folder / "shared.dat", FileAccess::ReadWrite);
    EXPECT_TRUE(lock_region(third.fd.get(), 0, 100));  // closing released them
}

TEST(FileServices, RenameNeverReplaces) {
    TempFolder folder;
    folder.write("a", "A");
    folder.write("b", "B");
    // Returns an errno value: EEXIST leaves the existing target as it was, and ENOENT comes once
    // the source has been moved away.
    EXPECT_EQ(rename_no_replace(folder / "a", folder / "b"), EEXIST);
    EXPECT_EQ(folder.read("b"), "B");
    EXPECT_EQ(rename_no_replace(folder / "a", folder / "c"), 0);
    EXPECT_EQ(folder.read("c"), "A");
    EXPECT_EQ(rename_no_replace(folder / "a", folder / "d"), ENOENT);
}

TEST(FileServices, FreeSpaceOfAFolder) {
    TempFolder folder;
    EXPECT_TRUE(free_bytes(folder.path().string()).has_value());
    // A missing folder gives no value instead of a count.
    EXPECT_FALSE(free_bytes(folder / "missing").has_value());
}

TEST(FileServices, DosNumbersOfFailures) {
    // errno value and the DOS error number expected for it.
    struct Row {
        int error;
        int dos;
    };
    for (Row row :
         {Row{ENOENT, 2}, Row{ENOTDIR, 2}, Row{EACCES, 13}, Row{EPERM, 13}, Row{EROFS, 13},
          Row{ENOTEMPTY, 13}, Row{EEXIST, 13}, Row{EISDIR, 13}, Row{EBUSY, 13}, Row{EXDEV, 18},
          Row{ENOSPC, 28}, Row{EDQUOT, 28}, Row{EIO, 13}, Row{ELOOP, 13}}) {
        EXPECT_EQ(dos_error_number(row.error), row.dos) << row.error;
    }
}

}  // namespace
}  // namespace platform
