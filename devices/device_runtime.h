// The state of the devices: files, the printer and the ports.
#pragma once

#include "devices/file_table.h"
#include "devices/port_table.h"
#include "devices/print_file.h"
#include "screen/screen_runtime.h"

namespace kova {

struct DeviceRuntime : ScreenRuntime {
    using ScreenRuntime::ScreenRuntime;

    PrintFile print_file;
    FileState files;
    PortTable ports;
};

}  // namespace kova
