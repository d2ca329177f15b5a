// LPRINT output goes to the PrintFile and is printed as one job by the printing pass: its
// lines drawn on the printer named by WIN.INI's Device entry, with form feeds and escape
// commands placing the text.
#pragma once

#include <string>
#include <string_view>

namespace kova {

struct DeviceRuntime;

// Prints the text of a file (the PrintFile, or a printer opened as a file) as one job;
// false when nothing could be printed.
bool print_pass(DeviceRuntime& rt, const std::string& path);
// Every end of a program but the end of the session prints what the PrintFile holds, once.
void print_at_end(DeviceRuntime& rt);

// The parts of a Device entry: NAME,DRIVER,PORT.
struct DeviceEntry {
    std::string_view device;
    std::string_view driver;
    std::string_view port;
};
DeviceEntry split_device_entry(std::string_view entry);

}  // namespace kova
