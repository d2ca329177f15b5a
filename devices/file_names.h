// The names programs give files, found through the drives and the current folders.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/dos_names.h"

namespace kova {

struct DeviceRuntime;
struct ExpressionRuntime;
struct StringTemporary;

// The text of a name string, up to a zero byte.
std::string name_text(const StringTemporary& name);

// Evaluates a string operand at the ProgramCounter and gives its text (up to a zero byte).
std::string take_name_operand(ExpressionRuntime& rt);

platform::ResolvedName resolve_name(DeviceRuntime& rt, std::string_view name);

// The DOS error number that refuses a name before the disk is asked: 2 for a drive that is
// not mapped, 13 for a device; 0 for a name on a drive.
int name_error(const platform::ResolvedName& resolved);

// Whether a host path is a file of the FileTable (another spelling of it included).
bool is_in_file_table(DeviceRuntime& rt, const std::string& path);

}  // namespace kova
