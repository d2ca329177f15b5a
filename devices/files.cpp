/*
 * Keeps the FileTable's entries through their lifetime. Numbers are looked up with a range check,
 * then closed one at a time or all together. The file system's drives and current folders are set
 * up as a program starts. Closing also resets CurrentFile and, for a printer job, prints and
 * deletes the temporary file.
 */
#include "devices/files.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "devices/device_runtime.h"
#include "devices/printing.h"
#include "platform/kernel/profile.h"

namespace kova {

FileEntry* file_entry(DeviceRuntime& rt, int number) {
    if (number < 0 || number >= kFileNumbers) return nullptr;
    return &rt.files.FileTable[static_cast<std::size_t>(number)];
}

bool is_open(DeviceRuntime& rt, int number) {
    const FileEntry* entry = file_entry(rt, number);
    return entry && entry->is_open();
}

bool any_open(DeviceRuntime& rt) {
    return std::any_of(rt.files.FileTable.begin(), rt.files.FileTable.end(),
                       [](const FileEntry& entry) { return entry.is_open(); });
}

int close_file(DeviceRuntime& rt, int number) {
    FileEntry* entry = file_entry(rt, number);
    if (!entry || !entry->is_open()) return 0;
    int error = 0;
    if (entry->Stream) {
        // A text stream reports a write error from its close; a record file's error comes from
        // Handle.reset.
        error = entry->Stream->close();
        entry->Stream.reset();
    } else {
        entry->RecordBuffer.reset();
        entry->FieldMap.clear();
        error = entry->Handle.reset();
    }
    // Closing the CurrentFile makes 0 current again.
    if (rt.files.CurrentFile == number) rt.files.CurrentFile = 0;
    if (std::exchange(entry->PrinterJob, false)) {
        // A printer job is printed only when all its data was written, but its temporary file is
        // removed either way.
        if (error == 0) print_pass(rt, entry->HostPath);
        std::remove(entry->HostPath.c_str());
    }
    return error;
}

std::string close_all(DeviceRuntime& rt) {
    std::string failed;
    for (int number = 0; number < kFileNumbers; ++number) {
        const std::string name = rt.files.FileTable[static_cast<std::size_t>(number)].Name;
        // Every number is closed even after a failure; only the first failing name is kept.
        if (close_file(rt, number) != 0 && failed.empty()) failed = name;
    }
    return failed;
}

void start_file_system(DeviceRuntime& rt, const std::string& start_folder) {
    const auto text = platform::read_profile_text(platform::win_ini_path());
    FileSystemState& fs = rt.files.FileSystem;
    // A missing or unreadable WIN.INI counts as an empty profile.
    fs.Drives = platform::drives_from_profile(text.value_or(""), start_folder);
    fs.Directories = platform::initial_directories(fs.Drives, start_folder);
}

}  // namespace kova
