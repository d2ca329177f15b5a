// The fixed sizes and colours of the window frame, as a VGA display of the old system had them.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace platform {

// `screen` is the size of the screen (virtual in headless mode, the desktop's under SDL).
int system_metric(int index, POINT screen);
COLORREF system_color(int index);

}  // namespace platform
