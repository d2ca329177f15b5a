// OPEN and CLOSE of numbered files.
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "devices/serial_ports.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "platform/comm/comm_ports.h"
#include "platform/kernel/temp_files.h"

namespace kova {
namespace {

using platform::FileAccess;

// Every letter other than I, O and A maps to ReadWrite.
FileAccess access_of(std::uint8_t mode) {
    return mode == 'I'   ? FileAccess::Read
           : mode == 'O' ? FileAccess::Write
           : mode == 'A' ? FileAccess::Append
                         : FileAccess::ReadWrite;
}

// The port number of a name standing for COM1 to COM4 (any folder or extension).
int port_of(std::string_view name) {
    // Drops any folder up to the last slash or backslash and the extension from the first dot. So
    // C:\X\COM2.TXT asks port_number about COM2, and a name that is no port gives 0.
    const auto last = name.find_last_of("\\/");
    if (last != std::string_view::npos) name.remove_prefix(last + 1);
    return platform::CommPorts::port_number(name.substr(0, name.find('.'))).value_or(0);
}

// PRN and LPTn collect the text in a temporary file that CLOSE prints; they take no input.
platform::OpenedFile open_printer(FileEntry& entry) {
    if (entry.ModeLetter != 'O' && entry.ModeLetter != 'A') return {};
    entry.HostPath = platform::GetTempFileName("KLP");
    if (entry.HostPath.empty()) return {};
    platform::OpenedFile opened = platform::open_data_file(entry.HostPath, FileAccess::Write);
    // PrinterJob tells CLOSE to print and remove the file. When the open fails, the temporary file
    // is removed here instead.
    if (opened.fd)
        entry.PrinterJob = true;
    else
        std::remove(entry.HostPath.c_str());
    return opened;
}

// COM1 to COM4 use the device they are mapped to, raw.
platform::OpenedFile open_port(DeviceRuntime& rt, FileEntry& entry, int port) {
    if (port == 0) return {};
    entry.HostPath = port_device(rt, port);
    const FileAccess access = access_of(entry.ModeLetter);
    // Read is asked for unless the mode only writes, and write unless it only reads, so mode R
    // opens the port both ways.
    return {.fd = platform::open_terminal(
                entry.HostPath, access != FileAccess::Write && access != FileAccess::Append,
                access != FileAccess::Read)};
}

platform::OpenedFile open_named(DeviceRuntime& rt, FileEntry& entry) {
    const platform::ResolvedName resolved = resolve_name(rt, entry.Name);
    if (resolved.error != 0) return {};
    switch (resolved.device) {
        case platform::DosDevice::None:
        case platform::DosDevice::Null:
            entry.HostPath = resolved.path;
            return platform::open_data_file(resolved.path, access_of(entry.ModeLetter));
        case platform::DosDevice::Printer:
            return open_printer(entry);
        case platform::DosDevice::Serial:
            return open_port(rt, entry, port_of(entry.Name));
        default:
            return {};  // AUX and CON stay out of reach
    }
}

// Opens the entry's file in its mode; false with the error raised.
bool open_in_mode(DeviceRuntime& rt, FileEntry& entry) {
    const auto fail = [&] {
        // A printer file made before a later failure is removed, and PrinterJob is cleared so that
        // CLOSE won't print it.
        if (std::exchange(entry.PrinterJob, false)) std::remove(entry.HostPath.c_str());
        if (entry.ModeLetter == 'I') {
            raise_error(rt, errors::FileNotFound.code,
                        with_names(errors::FileNotFound.text, {entry.Name}));
        } else {
            raise_error(rt, errors::DiskFull);
        }
        return false;
    };
    platform::OpenedFile opened = open_named(rt, entry);
    if (!opened.fd) return fail();
    const FileAccess access = access_of(entry.ModeLetter);
    if (access == FileAccess::ReadWrite) {
        // Mode R keeps the raw descriptor. The FieldMap is cleared so that bindings from an
        // earlier FIELD on this number don't carry over.
        entry.Handle = std::move(opened.fd);
        entry.FieldMap.clear();
        return true;
    }
    entry.Stream = platform::DosTextStream::open(std::move(opened.fd), access);
    return entry.Stream ? true : fail();
}

void close_number(DeviceRuntime& rt, int number) {
    // A close that lost data raises DiskFull. A number that is not open, or is out of range, does
    // nothing.
    if (close_file(rt, number) != 0) raise_error(rt, errors::DiskFull);
}

}  // namespace

void op_open(DeviceRuntime& rt) {
    // RetryPoint is the OPEN opcode itself, so it is taken before the ProgramCounter moves.
    rt.errors.RetryPoint = static_cast<std::uint16_t>(rt.loop.ProgramCounter);
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const StringTemporary mode = take_string_result(rt);
    // An empty mode string gives letter 0, which later opens nothing.
    const std::uint8_t letter = mode.bytes().empty() ? 0 : mode.bytes()[0];
    evaluate_operand(rt);
    // Operands come in a fixed order: mode, file number, name, record length.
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
    // The look-ahead and column are reset before the mode is checked, so even an unknown letter
    // clears them.
    entry->LookAhead.reset();
    rt.files.OutputColumn[static_cast<std::size_t>(number)] = 0;
    entry->ModeLetter =
        (letter >= 'a' && letter <= 'z') ? static_cast<std::uint8_t>(letter - 32) : letter;
    entry->Name = take_name_operand(rt);
    evaluate_operand(rt);
    // The cast keeps only the low 16 bits for RecordLength.
    entry->RecordLength = static_cast<std::uint16_t>(low_bits_of_truncated(number_result(rt)));
    switch (entry->ModeLetter) {
        case 'I':
        case 'O':
        case 'A':
        case 'R':
            // open_in_mode raises its own error, so its result isn't needed here.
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
    // Only the last position is tested for 0. A 0 earlier in the list closes file number 0 alone.
    if (values.at(top) == 0) {
        for (int number = 0; number < kFileNumbers; ++number)
            close_number(rt, number);
        return;
    }
    for (std::uint16_t i = 1; i <= top; ++i)
        close_number(rt, to_integer(values.at(i)));
}

}  // namespace kova
