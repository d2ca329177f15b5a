// KeyedFiles: files of fixed-size records, each a key and a 4-byte value, kept sorted by
// key. Every function opens the named file itself and closes it before it returns.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"

namespace kova {
namespace {

// Results of the keyed functions: -1 for success, and -2 or -3 when the file can't be opened or
// examined. A record needs at least 5 bytes, so its key has at least 1 byte beside the 4-byte
// value.
constexpr double kTrue = -1;
constexpr std::int32_t kSmallestRecord = 5;
constexpr std::size_t kValueSize = 4;
constexpr double kCannotOpen = -2;
constexpr double kCannotExamine = -3;

using Bytes = std::vector<std::uint8_t>;

// An open KeyedFile: its descriptor, record size and length at opening.
struct KeyedFile {
    platform::FileDescriptor fd;
    std::size_t record_size = 0;
    // length is taken once by fstat at opening and isn't updated by writes. Each function opens
    // the file afresh.
    off_t length = 0;
    // False when fstat failed; the functions then read nothing from the file.
    bool examined = false;

    std::size_t key_size() const { return record_size - kValueSize; }
    std::int32_t count() const {
        // Counts whole records only, so a trailing partial record is left out.
        return static_cast<std::int32_t>(length / static_cast<off_t>(record_size));
    }

    Bytes read(off_t offset, std::size_t size) const {
        Bytes bytes(size, 0);
        const ssize_t got = pread(fd.get(), bytes.data(), size, offset);
        // A short or failed read gives an empty vector, which callers treat as failure.
        if (got < 0 || static_cast<std::size_t>(got) != size) return {};
        return bytes;
    }
    Bytes record(std::int32_t number) const {
        // Records are numbered from 1: record 3 of size 10 starts at byte 20.
        return read(static_cast<off_t>(number - 1) * static_cast<off_t>(record_size), record_size);
    }
    bool write(off_t offset, const Bytes& bytes) const {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t put = pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                       offset + static_cast<off_t>(done));
            // A zero or failed write stops with false. After a partial write the loop goes on from
            // the next byte.
            if (put <= 0) return false;
            done += static_cast<std::size_t>(put);
        }
        return true;
    }
};

std::optional<KeyedFile> open_keyed(DeviceRuntime& rt, const StringTemporary& name,
                                    std::int32_t record_size) {
    // Sizes below 5 are refused before the name is even resolved.
    if (record_size < kSmallestRecord) return std::nullopt;
    const platform::ResolvedName resolved = resolve_name(rt, name_text(name));
    // Names the resolver rejects, and devices, give no KeyedFile.
    if (resolved.error != 0 || resolved.device != platform::DosDevice::None) return std::nullopt;
    platform::OpenedFile opened =
        platform::open_data_file(resolved.path, platform::FileAccess::ReadWrite);
    if (!opened.fd) return std::nullopt;
    KeyedFile file;
    file.fd = std::move(opened.fd);
    file.record_size = static_cast<std::size_t>(record_size);
    struct stat info {};
    file.examined = fstat(file.fd.get(), &info) == 0;
    file.length = info.st_size;
    return file;
}

// The first `size` bytes of a string, padded with zero bytes.
Bytes padded(const StringTemporary& text, std::size_t size) {
    const auto bytes = text.bytes();
    // Longer text is cut to size and shorter text padded: "AB" with size 4 becomes A, B, 0, 0.
    Bytes out(bytes.begin(),
              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
    out.resize(size, 0);
    return out;
}

std::int32_t value_of(const Bytes& record, std::size_t key_size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kValueSize; ++i)
        value |= std::uint32_t{record[key_size + i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

int compare_key(const Bytes& key, const Bytes& record) {
    // Compares the whole padded key, byte by byte as unsigned values, with the record's leading
    // key bytes.
    return std::memcmp(key.data(), record.data(), key.size());
}

double search(const KeyedFile& file, const Bytes& key) {
    std::int32_t lo = 1;
    std::int32_t hi = file.count();
    std::int32_t mid = 0;
    int order = 0;
    while (lo <= hi) {
        // Binary search over records 1 to count, which relies on the keys being in ascending byte
        // order. A found key returns its value.
        mid = lo + (hi - lo) / 2;
        const Bytes record = file.record(mid);
        if (record.empty()) return 0;
        order = compare_key(key, record);
        if (order == 0) return value_of(record, file.key_size());
        if (order < 0) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    // An empty file never enters the loop, so mid stays 0 and the result is 0.
    if (mid == 0) return 0;
    // A miss gives the negated position where the key belongs. With keys B, D, F: key E ends at
    // mid 3 with order < 0, giving -3; key G ends at mid 3 with order > 0, giving -4.
    return -(order > 0 ? mid + 1 : mid);
}

template <typename Match>
double first_record(const KeyedFile& file, Match matches) {
    // Linear scan from record 1. It gives the first matching number, or 0 when none matches or a
    // read fails.
    for (std::int32_t number = 1; number <= file.count(); ++number) {
        const Bytes record = file.record(number);
        if (record.empty()) return 0;
        if (matches(record)) return number;
    }
    return 0;
}

// Moves the bytes from `from` to the end of the file to `to`.
bool move_tail(const KeyedFile& file, off_t from, off_t to) {
    // The whole tail is read before anything is written, so overlapping ranges copy correctly in
    // either direction.
    const Bytes tail = file.read(from, static_cast<std::size_t>(file.length - from));
    return (tail.size() == static_cast<std::size_t>(file.length - from)) && file.write(to, tail);
}

// The keyed functions taking a record size and a name (and a key).
template <typename Work>
void keyed_with_key(DeviceRuntime& rt, Work work) {
    const auto file = open_keyed(rt, string_argument(rt, 2, 0), to_long(number_argument(rt, 1, 0)));
    double result = 0;
    // A file that can't be opened or examined simply gives 0 here, with no -2 or -3 as
    // fn_key_find_value and fn_key_delete give.
    if (file && file->examined)
        result = work(*file, padded(string_argument(rt, 2, 1), file->key_size()));
    // Both strings are dropped whether or not the file opened.
    drop_strings(rt, 2);
    give_number(rt, 1, result);
}

}  // namespace

void fn_key_search(DeviceRuntime& rt) {
    keyed_with_key(rt, [](const KeyedFile& file, const Bytes& key) { return search(file, key); });
}

void fn_key_scan(DeviceRuntime& rt) {
    keyed_with_key(rt, [](const KeyedFile& file, const Bytes& key) {
        return first_record(file,
                            [&](const Bytes& record) { return compare_key(key, record) == 0; });
    });
}

void fn_key_find_value(DeviceRuntime& rt) {
    const std::int32_t size = to_long(number_argument(rt, 2, 0));
    const std::int32_t value = to_long(number_argument(rt, 2, 1));
    const auto file = open_keyed(rt, string_argument(rt, 1, 0), size);
    // Without an open file: -3 when the size is under 5, else -2.
    double result = size < kSmallestRecord ? kCannotExamine : kCannotOpen;
    if (file) {
        result = !file->examined ? kCannotExamine : first_record(*file, [&](const Bytes& record) {
            return value_of(record, file->key_size()) == value;
        });
    }
    drop_strings(rt, 1);
    give_number(rt, 2, result);
}

void fn_key_insert(DeviceRuntime& rt) {
    const std::int32_t size = to_long(number_argument(rt, 2, 0));
    // Positions below 1 insert at the front.
    const std::int32_t position = std::max(1, to_long(number_argument(rt, 2, 1)));
    const auto file = open_keyed(rt, string_argument(rt, 2, 0), size);
    bool ok = false;
    if (file && file->examined) {
        const Bytes record = padded(string_argument(rt, 2, 1), file->record_size);
        // Positions past the end append: with size 10, length 30 and position 7, offset is 30, not
        // 60.
        const off_t offset = std::min<off_t>(static_cast<off_t>(position - 1) * size, file->length);
        // At the end nothing moves. Otherwise the tail shifts one record later and the new record
        // fills the gap. The position alone decides the place, and nothing here keeps the keys
        // sorted.
        ok = (offset == file->length || move_tail(*file, offset, offset + size)) &&
             file->write(offset, record);
    }
    drop_strings(rt, 2);
    give_number(rt, 2, ok ? kTrue : 0);
}

void fn_key_delete(DeviceRuntime& rt) {
    const std::int32_t size = to_long(number_argument(rt, 2, 0));
    const std::int32_t number = to_long(number_argument(rt, 2, 1));
    const auto file = open_keyed(rt, string_argument(rt, 1, 0), size);
    double result = size < kSmallestRecord ? kCannotExamine : kCannotOpen;
    if (file && !file->examined) result = kCannotExamine;
    if (file && file->examined) {
        result = 0;
        // Numbers outside 1 to count delete nothing and give 0.
        if (number >= 1 && number <= file->count()) {
            const off_t end = static_cast<off_t>(number) * size;
            // The later records move down one record, then the file is cut by one record. With
            // size 10, length 30 and number 2, bytes 20 to 29 move to 10 and the length becomes
            // 20.
            const bool moved = end == file->length || move_tail(*file, end, end - size);
            result = moved && ftruncate(file->fd.get(), file->length - size) == 0 ? kTrue : 0;
        }
    }
    drop_strings(rt, 1);
    give_number(rt, 2, result);
}

}  // namespace kova
