/*
 * Thin wrappers over POSIX and Linux calls that report failures as errno values, with
 * FileDescriptor owning each open descriptor. open_data_file opens with the flags from flags_for
 * and checks the result before handing it out. dos_error_number maps the errno values these
 * functions return to DOS numbers.
 */
#include "platform/kernel/file_services.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {
namespace {

int flags_for(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return O_RDONLY;
        case FileAccess::Write:
            // Write empties an existing file; ReadWrite creates a missing file but keeps an
            // existing one's contents.
            return O_WRONLY | O_CREAT | O_TRUNC;
        case FileAccess::Append:
            return O_WRONLY | O_CREAT | O_APPEND;
        case FileAccess::ReadWrite:
            return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

bool set_region_lock(int fd, short type, std::uint64_t offset, std::uint64_t length) {
    // fcntl treats a length of 0 as "to the end of the file and beyond", so it is refused here.
    if (length == 0) return false;
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = static_cast<off_t>(offset);
    region.l_len = static_cast<off_t>(length);
    // F_OFD_SETLK fails at once instead of waiting when another open file description holds a
    // conflicting lock.
    return fcntl(fd, F_OFD_SETLK, &region) == 0;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        reset();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int FileDescriptor::reset() {
    if (fd_ < 0) return 0;
    // The member is cleared before close, so the object owns nothing even when close fails.
    const int result = ::close(std::exchange(fd_, -1));
    // EINTR still closed the descriptor on Linux; only a lost write is a failure.
    return (result != 0 && errno != EINTR) ? errno : 0;
}

OpenedFile open_data_file(const std::string& path, FileAccess access) {
    OpenedFile opened;
    // O_NONBLOCK: opening a pipe nobody writes to must not hang the program.
    opened.fd =
        FileDescriptor(::open(path.c_str(), flags_for(access) | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!opened.fd) {
        opened.error = errno;
        return opened;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so only fstat catches it.
    if (fstat(opened.fd.get(), &info) != 0)
        opened.error = errno;
    else if (S_ISDIR(info.st_mode))
        opened.error = EISDIR;
    if (opened.error != 0) {
        opened.fd.reset();
        return opened;
    }
    const int status = fcntl(opened.fd.get(), F_GETFL);
    // Blocking mode is restored once the file is open, so later reads and writes wait as usual.
    fcntl(opened.fd.get(), F_SETFL, status & ~O_NONBLOCK);
    return opened;
}

int write_fully(int fd, const void* bytes, std::size_t count) {
    const auto* at = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(fd, at, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes 0 bytes of a nonzero count would repeat forever; it is reported as a
        // full disk.
        if (written == 0) return ENOSPC;
        at += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool lock_region(int fd, std::uint64_t offset, std::uint64_t length) {
    return set_region_lock(fd, F_WRLCK, offset, length);
}

bool unlock_region(int fd, std::uint64_t offset, std::uint64_t length) {
    return set_region_lock(fd, F_UNLCK, offset, length);
}

int rename_no_replace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system lacks RENAME_NOREPLACE; any other error, EEXIST included, is
    // final.
    if (errno != EINVAL) return errno;
    // A file system without the flag: a file moves by a new link, which never replaces.
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) {
        if (::lstat(to.c_str(), &info) == 0) return EEXIST;
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    // link fails with EEXIST when the target exists; the old name is removed only after the new
    // one exists.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

std::optional<std::uint64_t> free_bytes(const std::string& path) {
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0) return std::nullopt;
    // f_bavail leaves out blocks reserved for root: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int dos_error_number(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
            return 2;
        case EXDEV:
            return 18;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 28;
        default:
            return 13;
    }
}

}  // namespace platform
