// The numbered files at the end of a program: every end closes them all.
#pragma once

namespace kova {

struct HostRuntime;

// Closes every numbered file. Data that cannot be written is reported as "Disk Full or
// Device I/O Error writing NAME" and kova then ends with the status of a runtime error.
void close_files_at_end(HostRuntime& rt);

}  // namespace kova
