// Operations on the FileTable that other parts of kova use: is-open, any-open, closing.
#pragma once

#include <string>

namespace kova {

struct DeviceRuntime;
struct FileEntry;

// The entry of a file number; none outside 0 to 15.
FileEntry* file_entry(DeviceRuntime& rt, int number);
bool is_open(DeviceRuntime& rt, int number);
bool any_open(DeviceRuntime& rt);

// Closes one number: output is written, record buffers dropped. The errno of data that
// could not be written, else 0 (also for a number that is not open).
int close_file(DeviceRuntime& rt, int number);

// Closes every number; the name (as the program wrote it) of the first file whose data
// could not be written, else empty.
std::string close_all(DeviceRuntime& rt);

// The drives from WIN.INI and the start folder, as a program starts out.
void start_file_system(DeviceRuntime& rt, const std::string& start_folder);

}  // namespace kova
