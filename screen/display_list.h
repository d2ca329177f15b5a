// The DisplayList of each output window: the drawing records that its repaint replays.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/text_screen.h"

namespace kova {

struct ScreenRuntime;

// A new list's size, the room kept free for the next record, and the growth step.
inline constexpr std::size_t kDisplayListStep = 512;

// The bytes behind the used part are 0, so the list always ends with a 0 letter.
struct DisplayList {
    std::vector<std::uint8_t> block;  // its size is the capacity; empty: no list
    std::size_t used = 0;
};

struct DisplayListState {
    // Entry 0 is the main window.
    std::array<DisplayList, kOutputWindows> lists;
    bool FloodFillFlag = false;  // a PAINT was recorded: repaints redraw everything
};

// A new empty list of 512 bytes for an output window.
void NewDisplayList(ScreenRuntime& rt, int window);
// Releases an output window's list.
void FreeDisplayList(ScreenRuntime& rt, int window);

// Makes room for the next record of the current window's list: with fewer than 512
// bytes free, the list grows by 512.
void ReserveDisplayList(ScreenRuntime& rt);
void AppendByte(ScreenRuntime& rt, std::uint8_t value);
void AppendWord(ScreenRuntime& rt, std::uint16_t value);
void AppendDouble(ScreenRuntime& rt, double value);

}  // namespace kova
