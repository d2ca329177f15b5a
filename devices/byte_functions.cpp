// Byte-level access to numbered files: seek, read, write, position, and region locks as
// open-file-description locks (one attempt; two numbers on one file conflict).
#include <unistd.h>

#include <cmath>
#include <vector>

#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

// BASIC truth values: every result here is -1 on success and 0 on failure.
constexpr double kTrue = -1;
// Counts above this or below 0 raise OutOfStringSpace and give an empty string rather than
// allocating.
constexpr std::int32_t kLargestRead = 65534;

// The descriptor of a mode 'R' number; -1 for any other number.
int record_handle(DeviceRuntime& rt, double number) {
    const FileEntry* entry = file_entry(rt, to_integer(number));
    // A missing entry, another mode or a stream-backed entry gives -1, and callers then fail or
    // give an empty result.
    return entry && entry->ModeLetter == 'R' && entry->Handle ? entry->Handle.get() : -1;
}

double locked(bool ok) {
    return ok ? kTrue : 0;
}

// The arguments are the file number and the first and last record, both 1-based and inclusive.
void lock_records(DeviceRuntime& rt, bool lock) {
    const int fd = record_handle(rt, number_argument(rt, 3, 0));
    const FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 3, 0)));
    bool ok = false;
    if (fd >= 0) {
        const std::int32_t first = to_long(number_argument(rt, 3, 1));
        // For example, records 3 to 5 give a count of 3; with a record length of 128 the region
        // starts at (3 - 1) * 128 = 256 and is 384 bytes long.
        const auto count =
            static_cast<std::uint16_t>(to_long(number_argument(rt, 3, 2)) - first + 1);
        const off_t start = static_cast<off_t>(first - 1) * entry->RecordLength;
        const std::uint64_t length = std::uint64_t{count} * entry->RecordLength;
        // start >= 0 refuses record numbers below 1; the lseek also leaves the file position on
        // the first record.
        ok = start >= 0 && lseek(fd, start, SEEK_SET) >= 0 &&
             (lock ? platform::lock_region(fd, static_cast<std::uint64_t>(start), length)
                   : platform::unlock_region(fd, static_cast<std::uint64_t>(start), length));
    }
    give_number(rt, 3, locked(ok));
}

}  // namespace

void fn_file_seek(DeviceRuntime& rt) {
    FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 2, 0)));
    // The position is truncated toward zero; a negative position fails on a descriptor, while a
    // stream decides for itself.
    const double position = std::trunc(number_argument(rt, 2, 1));
    bool ok = false;
    if (entry && entry->Handle) {
        ok = position >= 0 &&
             lseek(entry->Handle.get(), static_cast<off_t>(position), SEEK_SET) >= 0;
    } else if (entry && entry->Stream) {
        ok = entry->Stream->seek(static_cast<std::int64_t>(position));
    }
    give_number(rt, 2, locked(ok));
}

void fn_file_read(DeviceRuntime& rt) {
    const int fd = record_handle(rt, number_argument(rt, 2, 0));
    const std::int32_t count = to_long(number_argument(rt, 2, 1));
    drop_numbers(rt, 2);
    if (count < 0 || count > kLargestRead) {
        raise_error(rt, errors::OutOfStringSpace);
        give_string(rt, StringTemporary{});
        return;
    }
    // A count of 0 reads nothing and gives an empty string; a failed read or a non-'R' number also
    // gives an empty string.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count), 0);
    const ssize_t got = fd >= 0 ? ::read(fd, bytes.data(), bytes.size()) : -1;
    give_string(rt, got < 0 ? StringTemporary{} : MakeTemporary(bytes));
}

void fn_file_write(DeviceRuntime& rt) {
    const int fd = record_handle(rt, number_argument(rt, 1, 0));
    const auto data = string_argument(rt, 1, 0).bytes();
    // write_fully returns 0 only when every byte has been written.
    const bool ok = fd >= 0 && platform::write_fully(fd, data.data(), data.size()) == 0;
    // The string argument is dropped only after the write, since data views its bytes.
    drop_strings(rt, 1);
    give_number(rt, 1, locked(ok));
}

void fn_file_pos(DeviceRuntime& rt) {
    const FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 1, 0)));
    double position = 0;
    if (entry && entry->Handle) {
        // A descriptor's offset comes from lseek, which gives -1 on failure; an unknown number
        // gives 0.
        position = static_cast<double>(lseek(entry->Handle.get(), 0, SEEK_CUR));
    } else if (entry && entry->Stream) {
        position = static_cast<double>(entry->Stream->position());
    }
    give_number(rt, 1, position);
}

void fn_lock_records(DeviceRuntime& rt) {
    lock_records(rt, true);
}

void fn_unlock_records(DeviceRuntime& rt) {
    lock_records(rt, false);
}

// The arguments are the file number, a byte count and a flag (nonzero locks); the region starts at
// the current position, so position 100 with count 20 covers bytes 100 to 119.
void fn_lock_bytes(DeviceRuntime& rt) {
    const int fd = record_handle(rt, number_argument(rt, 3, 0));
    const std::int32_t count = to_long(number_argument(rt, 3, 1));
    const bool lock = number_argument(rt, 3, 2) != 0;
    const off_t here = fd >= 0 ? lseek(fd, 0, SEEK_CUR) : -1;
    bool ok = false;
    // A count of 0 or less, or a position that cannot be read, fails.
    if (here >= 0 && count > 0) {
        const auto start = static_cast<std::uint64_t>(here);
        const auto length = static_cast<std::uint64_t>(count);
        ok = lock ? platform::lock_region(fd, start, length)
                  : platform::unlock_region(fd, start, length);
    }
    give_number(rt, 3, locked(ok));
}

}  // namespace kova
