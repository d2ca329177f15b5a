// What each drawing record draws, shared by the statements that draw and record it and by
// the replay, so that a repaint puts every pixel back where it was.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"

namespace kova {

struct ScreenRuntime;

// The end point of the last LINE.
struct GraphicsState {
    platform::POINT LastPoint;
};

// The palette colour of a colour number; its low 4 bits count, as for COLOR.
platform::COLORREF palette_color(const ScreenRuntime& rt, std::uint8_t number);

// L, B or F: a line, a box with a white inside, a filled box with a black outline.
void draw_line_record(ScreenRuntime& rt, platform::HDC hdc, std::uint8_t letter,
                      platform::POINT from, platform::POINT to, std::uint8_t color);
// O: colour 0 is black for PSET (form 1) and white for PRESET.
void draw_pixel_record(ScreenRuntime& rt, platform::HDC hdc, platform::POINT at, std::uint8_t color,
                       std::uint8_t form);
// P: fill 0 is black, border 0 the fill colour.
void draw_fill_record(ScreenRuntime& rt, platform::HDC hdc, platform::POINT at, std::uint8_t border,
                      std::uint8_t fill);

struct CircleRecord {
    std::uint8_t fill = 0;
    platform::RECT box;  // as CIRCLE computed it from its numbers
    double start = 0;
    double end = 0;
    double aspect = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    std::int16_t radius = 0;
    std::uint8_t color = 0;
};

// C: the points of the angles come from the recorded centre and radius.
void draw_circle_record(ScreenRuntime& rt, platform::HDC hdc, const CircleRecord& circle);

}  // namespace kova
