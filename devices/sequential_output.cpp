// PRINT # and PRINT # USING into text files, the choice of the file, and the
// position functions of numbered files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "core/neighbour_opcodes.h"
#include "devices/device_runtime.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"
#include "expressions/number_format.h"
#include "screen/format_using.h"
#include "screen/handlers.h"

namespace kova {
namespace {

using platform::DosTextStream;

// PRINT # comma zones are 14 columns wide.
constexpr int kZoneWidth = 14;

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The stream of file `number` when it may be written; raises "Bad File Mode" otherwise.
// Looked up again after every expression of a statement: the expression may have run
// anything, a session's end that closes every file included.
DosTextStream* writable_stream(DeviceRuntime& rt, std::int16_t number) {
    FileEntry* entry = file_entry(rt, number);
    if (!entry || !entry->Stream || entry->ModeLetter == 'I') {
        raise_error(rt, errors::BadFileMode);
        return nullptr;
    }
    return entry->Stream.get();
}

DosTextStream* writable_stream(DeviceRuntime& rt) {
    return writable_stream(rt, rt.files.CurrentFile);
}

// Each numbered file has its own column, so output to one file does not move another file's TAB
// position.
std::uint16_t& output_column(DeviceRuntime& rt) {
    return rt.files.OutputColumn[static_cast<std::size_t>(rt.files.CurrentFile)];
}

// Writes and counts the characters; a file that cannot take them raises the disk error.
void write_counted(DeviceRuntime& rt, DosTextStream& stream, std::string_view text,
                   bool counted = true) {
    if (!stream.write(text)) raise_error(rt, errors::DiskFull);
    // counted = false lets a caller add its own length, or write without moving the column.
    if (counted) output_column(rt) = static_cast<std::uint16_t>(output_column(rt) + text.size());
}

// False when the file can no longer be written, the error raised.
bool print_file_item(DeviceRuntime& rt, std::int16_t number) {
    ++rt.loop.ProgramCounter;
    // OutputFlag is on only while the item is evaluated, so a TAB inside it counts from this
    // file's column.
    rt.files.OutputFlag = true;
    evaluate_operand(rt);
    rt.files.OutputFlag = false;
    DosTextStream* written = writable_stream(rt, number);
    if (!written) return false;
    DosTextStream& stream = *written;
    // A nonzero ContextFlag means the operand left a number.
    if (rt.evaluator.ContextFlag != 0) {
        write_counted(rt, stream, format_number(number_result(rt)));
    } else {
        const StringTemporary item = take_string_result(rt);
        std::string_view text = as_text(item.bytes());
        // Writing stops at a zero byte, counting goes on to the length.
        const std::size_t length = text.size();
        text = text.substr(0, text.find('\0'));
        write_counted(rt, stream, text, false);
        output_column(rt) = static_cast<std::uint16_t>(output_column(rt) + length);
    }
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == neighbour::PRINT_FILE_COMMA) {
        const std::uint16_t column = output_column(rt);
        // Moves to the next multiple of 14. Column 20 gives zone 28 and 8 blanks. Column 28,
        // already on a boundary, gives 42 and 14 blanks.
        const int zone = (column / kZoneWidth + 1) * kZoneWidth;
        write_counted(rt, stream, std::string(static_cast<std::size_t>(zone - column), ' '));
        ++rt.loop.ProgramCounter;
    }
    return true;
}

}  // namespace

void op_select_file(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const int number = to_integer(number_result(rt));
    const FileEntry* entry = file_entry(rt, number);
    // The number is made current even after the error is raised for a random-access file.
    if (entry && entry->ModeLetter == 'R') raise_error(rt, errors::BadFileMode);
    rt.files.CurrentFile = static_cast<std::int16_t>(number);
}

void op_print_file(DeviceRuntime& rt) {
    const std::int16_t number = rt.files.CurrentFile;
    // Checked once before the items; print_file_item checks again after each expression.
    if (!writable_stream(rt, number)) return;
    while (rt.program.Code.byte(rt.loop.ProgramCounter) == neighbour::OP_PRINT_FILE) {
        if (!print_file_item(rt, number)) return;
    }
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == neighbour::OP_PRINT_FILE_END) {
        op_print_file_end(rt);
    }
}

void op_print_file_end(DeviceRuntime& rt) {
    // Moves past the end opcode first, so a file that is not writable still leaves the statement.
    ++rt.loop.ProgramCounter;
    DosTextStream* stream = writable_stream(rt);
    if (!stream) return;
    output_column(rt) = 0;
    // The newline is written without counting, since the column has just been reset to 0.
    write_counted(rt, *stream, "\n", false);
}

void op_print_file_using(DeviceRuntime& rt) {
    FileEntry* entry = file_entry(rt, rt.files.CurrentFile);
    if (entry && entry->is_open() && entry->ModeLetter == 'I') {
        rt.platform.user().MessageBox(rt.host.MainWindow, "YOU CANT OUTPUT to an INPUT FILE", "",
                                      platform::MB_OK);
        raise_error(rt, errors::BadFileMode);
        return;
    }
    const std::int16_t number = rt.files.CurrentFile;
    if (!writable_stream(rt, number)) return;
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const StringTemporary format =
        rt.evaluator.ContextFlag == 0 ? take_string_result(rt) : StringTemporary{};
    rt.files.OutputFlag = true;
    // Each piece follows the evaluation of an item.
    FormatUsing(rt, format.bytes(), [&](std::string_view piece) {
        // A piece meant for a file that is no longer writable is dropped, and the error is raised
        // again. The pieces do not move the column.
        if (DosTextStream* stream = writable_stream(rt, number)) {
            write_counted(rt, *stream, piece, false);
        }
    });
    rt.files.OutputFlag = false;
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == neighbour::OP_PRINT_FILE_END) {
        op_print_file_end(rt);
    }
}

void fn_loc(DeviceRuntime& rt) {
    const FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 1, 0)));
    double result = 0;
    if (!entry || !entry->is_open()) {
        raise_error(rt, errors::BadFileNumber);
    } else if (entry->ModeLetter == 'R') {
        // The record number is cut to 16 bits, so record 70000 reports 4464.
        result = static_cast<std::uint16_t>(entry->LastRecordNumber);
    } else {
        // Text files report their byte position in 128-byte blocks: position 300 gives 2, and a
        // negative position gives 0.
        result = static_cast<double>(std::max<std::int64_t>(0, entry->Stream->position()) / 128);
    }
    give_number(rt, 1, result);
}

void fn_lof(DeviceRuntime& rt) {
    const FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 1, 0)));
    double result = 0;
    if (!entry || !entry->is_open()) {
        raise_error(rt, errors::BadFileNumber);
    } else if (entry->Stream) {
        result = static_cast<std::int32_t>(entry->Stream->length());
    } else {
        struct stat info {};
        // If fstat fails the length stays 0.
        if (fstat(entry->Handle.get(), &info) == 0)
            result = static_cast<std::int32_t>(info.st_size);
    }
    give_number(rt, 1, result);
}

void fn_output_tab(DeviceRuntime& rt) {
    const double target = number_argument(rt, 1, 0);
    const int slot = rt.files.CurrentFile;
    // Inside file or printer output, TAB(n) becomes SPACE(n - column - 1), cut toward zero: column
    // 5 with TAB(20) gives 14 blanks. Otherwise the screen's TAB is used.
    if (rt.files.OutputFlag && slot >= 0 && slot <= kPrintFileSlot) {
        const double column = rt.files.OutputColumn[static_cast<std::size_t>(slot)];
        rt.evaluator.ValueStack.top() = std::trunc(target - column - 1);
        fn_space(rt);
        return;
    }
    fn_tab(rt);
}

}  // namespace kova
