// The file services data files need: opening in the four ways programs open files,
// region locks, renaming without replacing, free space, and the DOS numbers of failures.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// An owned file descriptor, closed when it goes; -1 is none.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Hands the descriptor over; this object owns none afterwards.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor; the errno of a failing close (data not written), else 0.
    int reset();

  private:
    int fd_ = -1;
};

enum class FileAccess {
    Read,       // must exist
    Write,      // created, or emptied when it exists
    Append,     // created when missing, every write at the end
    ReadWrite,  // created when missing, never emptied
};

struct OpenedFile {
    FileDescriptor fd;
    int error = 0;  // errno when fd is none
};

// Opens a data file; a folder is refused (EISDIR) and a pipe never blocks the open.
OpenedFile open_data_file(const std::string& path, FileAccess access);

// Writes every byte, retrying short writes; the errno of a failure, else 0.
int write_fully(int fd, const void* bytes, std::size_t count);

// Open-file-description locks: one attempt, never waiting; two descriptors of one file
// conflict even inside one process. A length of 0 locks nothing and fails.
bool lock_region(int fd, std::uint64_t offset, std::uint64_t length);
bool unlock_region(int fd, std::uint64_t offset, std::uint64_t length);

// Renames without ever replacing a file: 0, or the errno (EEXIST when the target exists).
int rename_no_replace(const std::string& from, const std::string& to);

// Free space of the file system holding the path, in bytes an unprivileged writer may use.
std::optional<std::uint64_t> free_bytes(const std::string& path);

// The number the DOS C library gives a failure: 2 a missing name or folder, 13 refused,
// 18 across drives, 28 disk full; other reasons 13.
int dos_error_number(int error);

}  // namespace platform
