// The serial-port poll and clean-up, as the host reaches them.
#pragma once

#include <string>
#include <string_view>

#include "platform/comm/comm_types.h"
#include "platform/types.h"

namespace kova {

struct DeviceRuntime;

// The device the program's COMn stands for, [Devices] COMn= in WIN.INI, else /dev/ttyS(n-1);
// empty when the ports reach no devices.
const std::string& port_device(DeviceRuntime& rt, int number);

// WM_TIMER of a serial-port poll (TIMER_COM_BASE + slot).
void on_com_poll(DeviceRuntime& rt, platform::WPARAM id);
// The end of the program's window: every port and the sound device closed.
void close_devices(DeviceRuntime& rt);

// The options text of an open: CSn, CDn, DSn time-outs, PE parity check, RS no RTS.
void apply_port_options(std::string_view options, platform::DCB& dcb);

}  // namespace kova
