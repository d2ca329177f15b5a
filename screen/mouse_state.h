// The mouse as the program reads it: the left button and its clicks, and the cursor
// shown over the main window.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace kova {

struct MouseState {
    std::int16_t MouseButtonState = 0;    // -1 while the left button is down
    std::int16_t MouseClickLatch = 0;     // -1 after a click, -2 after a double click
    platform::HCURSOR CurrentCursor = 0;  // 0 until the load chooses the arrow
};

// The left button as the mouse functions read it: down, up or double-clicked.
inline void note_left_button(MouseState& mouse, platform::UINT msg) {
    if (msg == platform::WM_LBUTTONDOWN) {
        mouse.MouseButtonState = -1;
        mouse.MouseClickLatch = -1;
    } else if (msg == platform::WM_LBUTTONUP) {
        mouse.MouseButtonState = 0;
    } else {
        mouse.MouseClickLatch = -2;
    }
}

}  // namespace kova
