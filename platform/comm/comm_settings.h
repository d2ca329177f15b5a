// The settings text of a serial port, as the mode command takes it:
// COMn[:]speed[,parity[,data[,stop]]], e.g. "COM1:96,N,8,1".
#pragma once

#include <string_view>

#include "platform/comm/comm_types.h"

namespace platform {

// Fills speed, parity, data bits and stop bits of `dcb`; 0 when the text is accepted,
// -1 (and `dcb` unchanged) when not.
int BuildCommDCB(std::string_view settings, DCB& dcb);

}  // namespace platform
