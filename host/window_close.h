// The user closes the main window, or the desktop session ends.
#pragma once

#include "platform/types.h"

namespace kova {

struct HostRuntime;

// WM_CLOSE: the program's close handler takes over, or kova asks about open files,
// prints what the print file received and ends.
void on_close(HostRuntime& rt);
// WM_QUERYENDSESSION: 1 when kova agrees to end (it has ended then), 0 to refuse.
platform::LRESULT on_query_end_session(HostRuntime& rt);

}  // namespace kova
