// The vertical scroll bar that list boxes and edit fields draw along their right edge.
#pragma once

#include "platform/user/window_manager.h"

namespace platform {

struct ScrollRange {
    int position = 0;  // the first line shown
    int last = 0;      // the largest position
    int page = 1;      // lines shown at once
};

// The strip of the client area the bar takes.
RECT scroll_bar_strip(const WindowManager& user, const RECT& client);
void draw_scroll_bar(WindowManager& user, HDC hdc, const RECT& strip, const ScrollRange& range);
// The SB_ request a click at `point` on the bar makes.
WPARAM scroll_bar_request(const RECT& strip, POINT point, const ScrollRange& range);
// The position after a SB_ request, kept between 0 and the last position.
int scrolled_position(WPARAM request, const ScrollRange& range);

}  // namespace platform
