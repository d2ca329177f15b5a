/*
 * Turns names a program writes into text and host paths. A string operand is evaluated and cut at
 * its first zero byte, then resolved against the FileSystem's drives and current folders.
 * name_error turns the result into a DOS error number, and is_in_file_table tests a host path
 * against the open FileTable entries.
 */
#include "devices/file_names.h"

#include <algorithm>
#include <filesystem>

#include "devices/device_runtime.h"
#include "expressions/evaluator.h"

namespace kova {

std::string name_text(const StringTemporary& name) {
    const auto bytes = name.bytes();
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
}

std::string take_name_operand(ExpressionRuntime& rt) {
    evaluate_operand(rt);
    return name_text(take_string_result(rt));
}

platform::ResolvedName resolve_name(DeviceRuntime& rt, std::string_view name) {
    const FileSystemState& fs = rt.files.FileSystem;
    return platform::resolve_dos_name(name, fs.Drives, fs.Directories);
}

int name_error(const platform::ResolvedName& resolved) {
    if (resolved.error != 0) return resolved.error;
    return resolved.device == platform::DosDevice::None ? 0 : 13;
}

bool is_in_file_table(DeviceRuntime& rt, const std::string& path) {
    for (const FileEntry& entry : rt.files.FileTable) {
        std::error_code error;
        // equivalent compares the files on disk, so another spelling of an open path still
        // matches. A failure fills error and counts as no match.
        if (entry.is_open() && std::filesystem::equivalent(entry.HostPath, path, error)) {
            return true;
        }
    }
    return false;
}

}  // namespace kova
