// OPEN and CLOSE of numbered files.
#include <cctype>
#include <string>

#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"

namespace kova {
namespace {

using platform::FileAccess;

// Opens the entry's file in its mode; false with the error raised.
bool open_in_mode(DeviceRuntime& rt, FileEntry& entry) {
    const platform::ResolvedName resolved = resolve_name(rt, entry.Name);
    const bool reading = entry.ModeLetter == 'I';
    const auto fail = [&] {
        if (reading) {
            raise_error(rt, errors::FileNotFound.code,
                        with_names(errors::FileNotFound.text, {entry.Name}));
        } else {
            raise_error(rt, errors::DiskFull);
        }
        return false;
    };
    // Printers and ports are not files; they stay out of reach until they are connected.
    const bool device = resolved.device != platform::DosDevice::None &&
                        resolved.device != platform::DosDevice::Null;
    if (resolved.error != 0 || device) return fail();
    const FileAccess access = reading                   ? FileAccess::Read
                              : entry.ModeLetter == 'O' ? FileAccess::Write
                              : entry.ModeLetter == 'A' ? FileAccess::Append
                                                        : FileAccess::ReadWrite;
    platform::OpenedFile opened = platform::open_data_file(resolved.path, access);
    if (!opened.fd) return fail();
    entry.HostPath = resolved.path;
    if (access == FileAccess::ReadWrite) {
        entry.Handle = std::move(opened.fd);
        entry.FieldMap.clear();
        return true;
    }
    entry.Stream = platform::DosTextStream::open(std::move(opened.fd), access);
    return entry.Stream ? true : fail();
}

void close_number(DeviceRuntime& rt, int number) {
    if (close_file(rt, number) != 0) raise_error(rt, errors::DiskFull);
}

}  // namespace

void op_open(DeviceRuntime& rt) {
    rt.errors.RetryPoint = static_cast<std::uint16_t>(rt.loop.ProgramCounter);
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const StringTemporary mode = take_string_result(rt);
    const std::uint8_t letter = mode.bytes().empty() ? 0 : mode.bytes()[0];
    evaluate_operand(rt);
    const int number = to_integer(number_result(rt));
    FileEntry* entry = file_entry(rt, number);
    if (!entry) {
        raise_error(rt, errors::BadFileNumber);
        return;
    }
    if (entry->is_open()) {
        raise_error(rt, errors::FileAlreadyOpen);
        return;
    }
    entry->LookAhead.reset();
    rt.files.OutputColumn[static_cast<std::size_t>(number)] = 0;
    entry->ModeLetter =
        (letter >= 'a' && letter <= 'z') ? static_cast<std::uint8_t>(letter - 32) : letter;
    entry->Name = take_name_operand(rt);
    evaluate_operand(rt);
    entry->RecordLength = static_cast<std::uint16_t>(low_bits_of_truncated(number_result(rt)));
    switch (entry->ModeLetter) {
        case 'I':
        case 'O':
        case 'A':
        case 'R':
            open_in_mode(rt, *entry);
            break;
        default:
            break;  // any other letter opens nothing and is no error
    }
}

void op_close(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    // The numbers stand at positions 1 to top; a last one of 0 closes them all.
    const ValueStack& values = rt.evaluator.ValueStack;
    const std::uint16_t top = values.top_index();
    if (values.at(top) == 0) {
        for (int number = 0; number < kFileNumbers; ++number)
            close_number(rt, number);
        return;
    }
    for (std::uint16_t i = 1; i <= top; ++i)
        close_number(rt, to_integer(values.at(i)));
}

}  // namespace kova
