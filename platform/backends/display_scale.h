// How many times desktop windows are enlarged: programs of the old system expect a screen
// of VGA size, which is tiny on a large desktop.
#pragma once

#include "platform/types.h"

namespace platform {

inline constexpr int kMaxScale = 8;

// The largest enlargement that still leaves programs 1280 x 960 pixels of desktop; 1 on
// a smaller one.
constexpr int default_scale(POINT desktop) {
    int scale = kMaxScale;
    while (scale > 1 && (desktop.x / scale < 1280 || desktop.y / scale < 960))
        --scale;
    return scale;
}

}  // namespace platform
