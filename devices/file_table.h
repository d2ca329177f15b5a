// The numbered data files: the FileTable of the sixteen file numbers 0 to 15, the
// CurrentFile of the file statements, and the drives and folders names are found in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/dos_text_stream.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/file_services.h"

namespace kova {

constexpr int kFileNumbers = 16;
// The PrintFile's slot of the output columns; LPRINT makes it the CurrentFile.
constexpr int kPrintFileSlot = 16;

struct FileEntry {
    std::uint8_t ModeLetter = 0;  // 'I', 'O', 'A', 'R' or whatever OPEN was given
    std::unique_ptr<platform::DosTextStream> Stream;  // modes I, O and A
    platform::FileDescriptor Handle;                  // mode R
    std::uint16_t RecordLength = 0;
    // The character INPUT # read beyond its item, kEndOfFile included; none when empty.
    std::optional<int> LookAhead;
    // Mode R: made by the first FIELD, dropped by CLOSE.
    std::optional<std::vector<std::uint8_t>> RecordBuffer;
    std::vector<std::uint16_t> FieldMap;  // VariableBlock offsets of the bound strings
    std::uint16_t FieldTotal = 0;
    std::int32_t LastRecordNumber = 0;
    std::string Name;      // as the program wrote it, for messages
    std::string HostPath;  // where it lies
    // PRN or LPTn: HostPath is a temporary file, printed as a job of its own at CLOSE.
    bool PrinterJob = false;

    bool is_open() const { return Stream != nullptr || static_cast<bool>(Handle); }
};

// Where names are found: the drives and the current folder of each.
struct FileSystemState {
    platform::DriveMap Drives;
    platform::DosDirectories Directories;
};

// The time SET TIME set last: parts it is not given keep these.
struct ClockSetting {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct FileState {
    std::array<FileEntry, kFileNumbers> FileTable;
    // Characters written to the current line of each file, and of the PrintFile.
    std::array<std::uint16_t, kFileNumbers + 1> OutputColumn{};
    std::int16_t CurrentFile = 0;
    // Set while a PRINT # item is evaluated: TAB then counts from the file's column.
    bool OutputFlag = false;
    FileSystemState FileSystem;
    ClockSetting Clock;
};

}  // namespace kova
