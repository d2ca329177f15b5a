// FIELD, GET and PUT: fixed-length records of random-access files, moved through the
// RecordBuffer into and out of the string variables bound to it.
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/errors.h"
#include "core/neighbour_opcodes.h"
#include "devices/device_runtime.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "expressions/variable_reference.h"

namespace kova {
namespace {

constexpr std::size_t kFieldMapEntries = 256;

// The mode 'R' entry of a GET or PUT; raises 54 or 52 when there is none.
FileEntry* record_file(DeviceRuntime& rt, int number) {
    FileEntry* entry = file_entry(rt, number);
    if (!entry || entry->ModeLetter != 'R') {
        raise_error(rt, errors::BadFileMode);
        return nullptr;
    }
    if (!entry->Handle) {
        raise_error(rt, errors::BadFileNumber);
        return nullptr;
    }
    return entry;
}

// Evaluates the file and record numbers and moves to the record; none after an error.
FileEntry* seek_record(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    FileEntry* entry = record_file(rt, to_integer(number_result(rt)));
    if (!entry) return nullptr;
    evaluate_operand(rt);
    const std::int32_t record = to_long(number_result(rt));
    if (record < 1) {
        raise_error(rt, 63, "Bad record number");
        return nullptr;
    }
    entry->LastRecordNumber = record;
    if (!entry->RecordBuffer) entry->RecordBuffer.emplace(entry->RecordLength, 0);
    const off_t start = static_cast<off_t>(record - 1) * entry->RecordLength;
    lseek(entry->Handle.get(), start, SEEK_SET);
    return entry;
}

// Walks the bound variables with the section each covers: its current length, from where
// the previous one ended, cut at the RecordBuffer's end.
template <typename Visit>
void for_each_section(DeviceRuntime& rt, FileEntry& entry, Visit visit) {
    std::size_t at = 0;
    const std::size_t size = entry.RecordBuffer->size();
    for (const std::uint16_t offset : entry.FieldMap) {
        const StringDescriptor descriptor = load_descriptor(rt, offset);
        const std::size_t start = std::min(at, size);
        const std::size_t count = std::min<std::size_t>(descriptor.length, size - start);
        visit(offset, descriptor, start, count);
        at += descriptor.length;
    }
}

}  // namespace

void op_field(DeviceRuntime& rt) {
    const CodeBlock& code = rt.program.Code;
    ++rt.loop.ProgramCounter;
    const std::uint8_t start = code.byte(rt.loop.ProgramCounter++);
    evaluate_operand(rt);
    const int number = to_integer(number_result(rt));
    FileEntry* entry = file_entry(rt, number);
    if (entry && start == 0) {
        entry->FieldMap.clear();
        entry->FieldTotal = 0;
    }
    if (!entry || entry->ModeLetter != 'R') {
        raise_error(rt, errors::BadFileMode);
        return;
    }
    if (!entry->RecordBuffer) entry->RecordBuffer.emplace(entry->RecordLength, 0);
    while (code.byte(rt.loop.ProgramCounter) == neighbour::FIELD_MARKER) {
        ++rt.loop.ProgramCounter;
        evaluate_operand(rt);
        const std::int16_t width = to_integer(number_result(rt));
        const int total = entry->FieldTotal + width;
        if (width < 0 || total > entry->RecordLength ||
            entry->FieldMap.size() >= kFieldMapEntries) {
            raise_error(rt, errors::FieldOverflow);
            return;
        }
        entry->FieldTotal = static_cast<std::uint16_t>(total);
        const VariableTarget target = read_variable_reference(rt);
        if (target.type != TYPE_STRING) continue;
        entry->FieldMap.push_back(target.offset);
        release_string_variable(rt, target.offset);
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width), 0);
        store_string(rt, target.offset, zeros);
    }
    ++rt.loop.ProgramCounter;
}

void op_get(DeviceRuntime& rt) {
    FileEntry* entry = seek_record(rt);
    if (!entry) return;
    std::vector<std::uint8_t>& buffer = *entry->RecordBuffer;
    // A short read (the end of the file) keeps the rest of the buffer as it was.
    const ssize_t count = ::read(entry->Handle.get(), buffer.data(), buffer.size());
    if (count < 0) {
        raise_error(rt, static_cast<std::int16_t>(platform::dos_error_number(errno)),
                    errors::ErrorReadingFile);
        return;
    }
    for_each_section(rt, *entry,
                     [&](std::uint16_t offset, StringDescriptor descriptor, std::size_t start,
                         std::size_t length) {
                         // The string keeps its length; a section cut at the buffer's end keeps its
                         // tail.
                         const auto old = PoolString(rt, descriptor.id, descriptor.length);
                         std::vector<std::uint8_t> bytes(old.begin(), old.end());
                         bytes.resize(descriptor.length, 0);
                         std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(start), length,
                                     bytes.begin());
                         store_string(rt, offset, bytes);
                     });
}

void op_put(DeviceRuntime& rt) {
    FileEntry* entry = seek_record(rt);
    if (!entry) return;
    std::vector<std::uint8_t>& buffer = *entry->RecordBuffer;
    for_each_section(
        rt, *entry,
        [&](std::uint16_t, StringDescriptor descriptor, std::size_t start, std::size_t length) {
            const auto bytes = PoolString(rt, descriptor.id, descriptor.length);
            std::copy_n(bytes.begin(), std::min(length, bytes.size()),
                        buffer.begin() + static_cast<std::ptrdiff_t>(start));
        });
    const int error = platform::write_fully(entry->Handle.get(), buffer.data(), buffer.size());
    if (error != 0) {
        raise_error(rt, static_cast<std::int16_t>(platform::dos_error_number(error)),
                    errors::ErrorWritingFile);
    }
}

}  // namespace kova
