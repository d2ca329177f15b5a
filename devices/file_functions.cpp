// The file-system functions: whether a file allows an access, copying a file, free space.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"

namespace kova {
namespace {

constexpr double kTrue = -1;
// The bit of the access mode that asks for writing; modes without it need only the file to exist.
constexpr int kWriteAccess = 2;

// The results of FN_FILE_COPY.
constexpr double kCopied = 0;
constexpr double kSourceNotOpened = 1;
constexpr double kDestinationNotCreated = 2;
constexpr double kFellShort = 3;
// The size of each read and write while copying.
constexpr std::size_t kCopyBlock = 4048;

// Free space is reported in kilobytes, capped at the largest signed 32-bit value.
constexpr std::uint64_t kLargestKilobytes = 2147483647;

// Where a name lies when it is a file or folder on a drive, else empty.
std::string disk_path(DeviceRuntime& rt, const StringTemporary& name) {
    const platform::ResolvedName resolved = resolve_name(rt, name_text(name));
    // An empty path makes allows and copy_file fail.
    return name_error(resolved) == 0 ? resolved.path : std::string{};
}

// DOS knows one kind of refused write: the read-only attribute, a file without write bits.
bool allows(const std::string& path, int mode) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
    if ((mode & kWriteAccess) == 0) return true;
    // Both a write bit and write access are required, so a 0444 file is refused even to a process
    // that access() alone would let write.
    return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool same_file(const struct stat& a, const std::string& path) {
    struct stat b {};
    // Device and inode identify the file, so two spellings of one file match.
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool copy_blocks(int from, int to, std::uint64_t length) {
    std::vector<char> buffer(kCopyBlock);
    while (length > 0) {
        const auto block = static_cast<std::size_t>(std::min<std::uint64_t>(length, kCopyBlock));
        const ssize_t got = ::read(from, buffer.data(), block);
        // Any short read fails the copy, so a source that shrinks during copying reports
        // kFellShort.
        if (got != static_cast<ssize_t>(block)) return false;
        if (platform::write_fully(to, buffer.data(), block) != 0) return false;
        length -= block;
    }
    return true;
}

double copy_file(DeviceRuntime& rt, const std::string& from_path, const std::string& to_path) {
    if (from_path.empty()) return kSourceNotOpened;
    platform::OpenedFile from = platform::open_data_file(from_path, platform::FileAccess::Read);
    struct stat source {};
    if (!from.fd || ::fstat(from.fd.get(), &source) != 0) return kSourceNotOpened;
    // Another spelling of the source would be emptied before a byte is read.
    if (to_path.empty() || same_file(source, to_path) || is_in_file_table(rt, to_path)) {
        return kDestinationNotCreated;
    }
    platform::OpenedFile to = platform::open_data_file(to_path, platform::FileAccess::Write);
    if (!to.fd) return kDestinationNotCreated;
    const bool copied = copy_blocks(from.fd.get(), to.fd.get(),
                                    static_cast<std::uint64_t>(std::max<off_t>(source.st_size, 0)));
    // Closing the destination must also return 0 for the copy to count as done.
    return copied && to.fd.reset() == 0 ? kCopied : kFellShort;
}

}  // namespace

void fn_file_access(DeviceRuntime& rt) {
    const std::string path = disk_path(rt, string_argument(rt, 1, 0));
    const bool ok = allows(path, to_integer(number_argument(rt, 1, 0)));
    drop_strings(rt, 1);
    give_number(rt, 1, ok ? kTrue : 0);
}

void fn_file_copy(DeviceRuntime& rt) {
    const std::string from = disk_path(rt, string_argument(rt, 2, 0));
    const std::string to = disk_path(rt, string_argument(rt, 2, 1));
    const double result = copy_file(rt, from, to);
    drop_strings(rt, 2);
    give_number(rt, 0, result);
}

void fn_disk_free(DeviceRuntime& rt) {
    const FileSystemState& fs = rt.files.FileSystem;
    const int number = to_integer(number_argument(rt, 1, 0));
    // Number 0 means the current drive; 1 means index 0, 2 means index 1, and so on.
    const int drive = number == 0 ? fs.Directories.current_drive : number - 1;
    std::uint64_t kilobytes = 0;
    if (fs.Drives.mapped(drive)) {
        const auto bytes = platform::free_bytes(fs.Drives.folders[static_cast<std::size_t>(drive)]);
        // Unknown free space counts as 0; for example 3,000,000,000 bytes give 2,929,687
        // kilobytes.
        kilobytes = std::min(bytes.value_or(0) / 1024, kLargestKilobytes);
    }
    give_number(rt, 1, static_cast<double>(kilobytes));
}

}  // namespace kova
