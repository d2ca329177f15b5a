#include "devices/file_names.h"

#include <filesystem>

#include "devices/device_runtime.h"
#include "expressions/evaluator.h"

namespace kova {

std::string take_name_operand(ExpressionRuntime& rt) {
    evaluate_operand(rt);
    const StringTemporary name = take_string_result(rt);
    const auto bytes = name.bytes();
    std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
}

platform::ResolvedName resolve_name(DeviceRuntime& rt, std::string_view name) {
    const FileSystemState& fs = rt.files.FileSystem;
    return platform::resolve_dos_name(name, fs.Drives, fs.Directories);
}

bool is_in_file_table(DeviceRuntime& rt, const std::string& path) {
    for (const FileEntry& entry : rt.files.FileTable) {
        std::error_code error;
        if (entry.is_open() && std::filesystem::equivalent(entry.HostPath, path, error)) {
            return true;
        }
    }
    return false;
}

}  // namespace kova
