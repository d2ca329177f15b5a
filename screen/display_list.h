// The DisplayList of each output window: the drawing records that its repaint replays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/fonts.h"
#include "screen/text_screen.h"

namespace kova {

struct ScreenRuntime;

// A new list's size, the room kept free for the next record, and the growth step.
inline constexpr std::size_t kDisplayListStep = 512;

// The records: a letter, then fields of fixed size; T records end with their text and
// a 0 byte, so their size is the smallest they can be.
struct DisplayRecordInfo {
    char letter;
    std::string_view what;
    std::size_t size;  // the letter included
};

// clang-format off
inline constexpr DisplayRecordInfo kDisplayRecords[] = {
    {'L', "line: x1, y1, x2, y2 i16; colour byte",                                   10},
    {'B', "box: x1, y1, x2, y2 i16; colour byte",                                    10},
    {'F', "filled box: x1, y1, x2, y2 i16; colour byte",                             10},
    {'O', "pixel: x, y i16; colour byte; form byte (1 = PSET)",                       7},
    {'P', "flood fill: x, y i16; border colour byte; fill colour byte",               7},
    {'C', "circle: fill byte; left, top, right, bottom i16; start, end, aspect f64; "
          "centre x, centre y, radius i16; colour byte",                             41},
    {'T', "text: x, y i16; text colour, background colour f64; text; 0 byte",        22},
    {'Z', "font: face, size, style u16",                                              7},
    {'M', "bitmap: x, y i16; bitmap number u16",                                      7},
};
// clang-format on

// The size of a record with that letter; 0 for a letter that stands for nothing.
constexpr std::size_t display_record_size(std::uint8_t letter) {
    for (const DisplayRecordInfo& record : kDisplayRecords) {
        if (static_cast<std::uint8_t>(record.letter) == letter) return record.size;
    }
    return 0;
}

// The bytes behind the used part are 0, so the list always ends with a 0 letter.
struct DisplayList {
    std::vector<std::uint8_t> block;  // its size is the capacity; empty: no list
    std::size_t used = 0;
    // The font current when the list was started, which its replay begins with, and the
    // font its records leave the replay in.
    FontSelection first_font;
    FontSelection last_font;
};

struct DisplayListState {
    // Entry 0 is the main window.
    std::array<DisplayList, kOutputWindows> lists;
    bool FloodFillFlag = false;  // a PAINT was recorded: repaints redraw everything
};

// A new empty list of 512 bytes for an output window, starting in the current font.
void NewDisplayList(ScreenRuntime& rt, int window);
// Releases an output window's list.
void FreeDisplayList(ScreenRuntime& rt, int window);
DisplayList& current_display_list(ScreenRuntime& rt);

// Makes room for the next record of the current window's list: with fewer than 512
// bytes free, the list grows by 512; a record larger than that grows it in steps of 512
// until it fits.
void ReserveDisplayList(ScreenRuntime& rt, std::size_t record_size = 0);
// Each writes at the used end of the current window's list; a list without room grows.
void AppendByte(ScreenRuntime& rt, std::uint8_t value);
void AppendWord(ScreenRuntime& rt, std::uint16_t value);
void AppendDouble(ScreenRuntime& rt, double value);
void AppendBytes(ScreenRuntime& rt, std::string_view bytes);
// A Z record in the current window's list.
void AppendFontRecord(ScreenRuntime& rt, const FontSelection& font);

}  // namespace kova
