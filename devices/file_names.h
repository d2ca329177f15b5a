// The names programs give files, found through the drives and the current folders.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/dos_names.h"

namespace kova {

struct DeviceRuntime;
struct ExpressionRuntime;

// Evaluates a string operand at the ProgramCounter and gives its text (up to a zero byte).
std::string take_name_operand(ExpressionRuntime& rt);

platform::ResolvedName resolve_name(DeviceRuntime& rt, std::string_view name);

// Whether a host path is a file of the FileTable (another spelling of it included).
bool is_in_file_table(DeviceRuntime& rt, const std::string& path);

}  // namespace kova
