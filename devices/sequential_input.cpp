// INPUT #, LINE INPUT # and the reading functions of text files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/neighbour_opcodes.h"
#include "devices/device_runtime.h"
#include "devices/files.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "expressions/variable_reference.h"

namespace kova {
namespace {

using platform::DosTextStream;

// Longest item or line the reading functions build. Characters past it stay in the stream for the
// next read.
constexpr std::size_t kItemLimit = 255;
// Value the stream returns once it has no more characters. It ends items and is stored as a zero
// byte in lines.
constexpr int kEnd = DosTextStream::kEndOfFile;

// The stream of the CurrentFile when it may be read; raises "Bad File Mode" otherwise.
DosTextStream* readable_stream(DeviceRuntime& rt, int number) {
    FileEntry* entry = file_entry(rt, number);
    // Refuses files opened for output or appending, and entries with no text stream.
    if (!entry || !entry->Stream || entry->ModeLetter == 'O' || entry->ModeLetter == 'A') {
        raise_error(rt, errors::BadFileMode);
        return nullptr;
    }
    return entry->Stream.get();
}

// The previous read_item may have read one character past its item into LookAhead. That character
// is returned here once, and the next call reads from the stream again.
int first_character(FileEntry& entry) {
    if (!entry.LookAhead) return entry.Stream->get();
    return *std::exchange(entry.LookAhead, std::nullopt);
}

std::span<const std::uint8_t> as_bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One item: numbers end at a blank, strings may hold blanks; quotes and commas end both.
std::string read_item(FileEntry& entry, bool numeric) {
    DosTextStream& stream = *entry.Stream;
    int c = first_character(entry);
    // Before a number, blanks and line ends are skipped; before a string, blanks and an opening
    // quote are skipped. Skipping stops at the end of the stream.
    const auto skipped = [numeric](int ch) { return ch == ' ' || ch == (numeric ? '\n' : '"'); };
    while (skipped(c) && !stream.at_end())
        c = stream.get();
    std::string item;
    const auto ends = [numeric](int ch) {
        return ch == '\n' || ch == ',' || ch == (numeric ? ' ' : '"') || ch == kEnd;
    };
    while (!ends(c) && item.size() < kItemLimit) {
        item += static_cast<char>(c);
        c = stream.get();
    }
    // A closing line end, comma or quote is used up, and the character after it becomes the
    // look-ahead. A blank or the end value is kept for the next item. For example, for "12,34\n"
    // read as numbers, the first item is "12" with '3' as look-ahead; the second is "34" with the
    // next line's first character as look-ahead.
    entry.LookAhead = (c == '\n' || c == ',' || c == '"') ? stream.get() : c;
    return item;
}

void store_item(DeviceRuntime& rt, VariableTarget target, const std::string& item) {
    switch (target.type) {
        case TYPE_INTEGER:
        case TYPE_LONG:
            store_number(rt, target.type, target.offset,
                         static_cast<double>(std::strtoll(item.c_str(), nullptr, 10)));
            break;
        case TYPE_SINGLE:
        case TYPE_DOUBLE:
            store_number(rt, target.type, target.offset, read_number(as_bytes(item)));
            break;
        case TYPE_STRING:
            store_string(rt, target.offset, as_bytes(item));
            break;
        // Targets of any other type read the item but store nothing.
        default:
            break;
    }
}

// A line of at most 255 characters; the last one stored (the line end, the end of the
// file or the 255th character) is dropped.
std::string read_line_item(FileEntry& entry) {
    std::string line;
    for (;;) {
        const int c = first_character(entry);
        // For example, "abc\n" builds "abc\n", and dropping the last character leaves "abc".
        line += c == kEnd ? '\0' : static_cast<char>(c);
        if (c == '\n' || entry.Stream->at_end() || line.size() >= kItemLimit) break;
    }
    line.pop_back();
    return line;
}

// Runs the consecutive groups of one opcode; each reads into its variable.
template <typename ReadOne>
void read_groups(DeviceRuntime& rt, std::uint8_t group_opcode, ReadOne read_one) {
    // The file is the one op_select_file chose earlier in the statement.
    const int number = rt.files.CurrentFile;
    DosTextStream* stream = readable_stream(rt, number);
    if (!stream) return;
    FileEntry& entry = *file_entry(rt, number);
    while (rt.program.Code.byte(rt.loop.ProgramCounter) == group_opcode) {
        // Checked before each variable, so variables read before the end keep their new values
        // when the error is raised.
        if (stream->at_end()) {
            raise_error(rt, errors::InputPastEnd);
            return;
        }
        ++rt.loop.ProgramCounter;
        read_one(entry, read_variable_reference(rt));
    }
}

}  // namespace

void op_input_file(DeviceRuntime& rt) {
    read_groups(rt, neighbour::OP_INPUT_FILE, [&rt](FileEntry& entry, VariableTarget target) {
        store_item(rt, target, read_item(entry, target.type != TYPE_STRING));
    });
}

void op_line_input_file(DeviceRuntime& rt) {
    read_groups(rt, neighbour::OP_LINE_INPUT_FILE, [&rt](FileEntry& entry, VariableTarget target) {
        const std::string line = read_line_item(entry);
        // The line is read even for a target that is not a string, so it is still used up.
        if (target.type == TYPE_STRING) store_string(rt, target.offset, as_bytes(line));
    });
}

void fn_read_line(DeviceRuntime& rt) {
    const int number = to_integer(number_argument(rt, 1, 0));
    // The argument is taken off the stack before the string result is given.
    drop_numbers(rt, 1);
    DosTextStream* stream = readable_stream(rt, number);
    if (stream && stream->at_end()) {
        raise_error(rt, errors::InputPastEnd);
        stream = nullptr;
    }
    // At most 254 characters are read. After an error the result is an empty string.
    std::string line = stream ? stream->read_line(254) : std::string{};
    if (!line.empty() && line.back() == '\n') line.pop_back();
    give_string(rt, MakeTemporary(std::string_view(line)));
}

void fn_eof(DeviceRuntime& rt) {
    FileEntry* entry = file_entry(rt, to_integer(number_argument(rt, 1, 0)));
    // A file that is not open raises the error and still gives -1, the true value.
    if (!entry || !entry->is_open()) {
        raise_error(rt, errors::EndOfFileNotOpen);
        give_number(rt, 1, -1);
        return;
    }
    bool at_end = false;
    if (entry->Stream) {
        at_end = entry->Stream->at_end();
    } else {
        // Handles with no text stream, such as random-access files, are at the end when the
        // current offset has reached the file's size.
        const off_t here = lseek(entry->Handle.get(), 0, SEEK_CUR);
        struct stat info {};
        at_end = fstat(entry->Handle.get(), &info) == 0 && here >= info.st_size;
    }
    give_number(rt, 1, at_end ? -1 : 0);
}

}  // namespace kova
