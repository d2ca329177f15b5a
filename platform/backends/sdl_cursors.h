// Mouse cursor shapes on the desktop: SDL's system cursors, and the two the old system
// had that SDL lacks (the up arrow and the empty icon), drawn here.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform {

// A new cursor of the shape an IDC_ id names; null when SDL cannot make one.
SDL_Cursor* create_cursor(HCURSOR cursor);

}  // namespace platform
