// The serial-port functions, ON COM and its poll, as the host reaches them.
#pragma once

#include <string_view>

#include "platform/comm/comm_types.h"
#include "platform/types.h"

namespace kova {

struct DeviceRuntime;

void fn_com_open(DeviceRuntime& rt);
void fn_com_close(DeviceRuntime& rt);
void fn_com_read(DeviceRuntime& rt);
void fn_com_write(DeviceRuntime& rt);
void fn_com_waiting(DeviceRuntime& rt);
void op_on_com(DeviceRuntime& rt);

// WM_TIMER of a serial-port poll (TIMER_COM_BASE + slot).
void on_com_poll(DeviceRuntime& rt, platform::WPARAM id);
// The end of the program's window: every port and the sound device closed.
void close_devices(DeviceRuntime& rt);

// The options text of an open: CSn, CDn, DSn time-outs, PE parity check, RS no RTS.
void apply_port_options(std::string_view options, platform::DCB& dcb);

}  // namespace kova
