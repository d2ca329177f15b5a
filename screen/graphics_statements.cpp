// LINE, PSET and PRESET, PAINT and CIRCLE: each draws into the current output window
// with a device context of its own and records what it drew in the window's list.
#include <cmath>

#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "screen/display_list.h"
#include "screen/drawing.h"
#include "screen/handlers.h"
#include "screen/output_window.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

using namespace platform;

// Numbers of the statement's expression, the first one at index 0.
struct Numbers {
    // Holds no values: each index is read again from rt through number_argument, count being how
    // many numbers the expression gave.
    const ScreenRuntime& rt;
    std::uint16_t count;
    double operator[](std::uint16_t index) const { return number_argument(rt, count, index); }
    std::int16_t integer(std::uint16_t index) const { return to_integer((*this)[index]); }
    // The record keeps the colour number's low byte.
    std::uint8_t color(std::uint16_t index) const {
        return static_cast<std::uint8_t>(integer(index));
    }
};

// One evaluate_operand covers the whole list; count tells how many numbers it holds.
Numbers evaluate_numbers(ScreenRuntime& rt, std::uint16_t count) {
    evaluate_operand(rt);
    return Numbers{rt, count};
}

// Each coordinate is kept as a 16-bit word, x before y, so a negative one is stored in two's
// complement.
void append_point(ScreenRuntime& rt, POINT p) {
    AppendWord(rt, static_cast<std::uint16_t>(p.x));
    AppendWord(rt, static_cast<std::uint16_t>(p.y));
}

}  // namespace

void op_line(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    ReserveDisplayList(rt);
    const Numbers n = evaluate_numbers(rt, 7);  // the seventh has no effect
    POINT from{n.integer(0), n.integer(1)};
    const POINT to{n.integer(2), n.integer(3)};
    const std::uint8_t color = n.color(4);
    const std::int16_t form = n.integer(5);
    // An x of -99 starts the line at the end of the last LINE; the record keeps the resolved
    // start.
    if (from.x == -99) from = rt.graphics.LastPoint;
    // Form 1 gives the letter 'B', 2 gives 'F', any other 'L'; the letter goes to the drawing and
    // starts the record.
    const std::uint8_t letter = form == 1 ? 'B' : form == 2 ? 'F' : 'L';
    in_current_window(rt, [&](HDC hdc) { draw_line_record(rt, hdc, letter, from, to, color); });
    // Only the end point is kept, so the next LINE with x -99 goes on from here.
    rt.graphics.LastPoint = to;
    AppendByte(rt, letter);
    append_point(rt, from);
    append_point(rt, to);
    AppendByte(rt, color);
}

void op_pset(ScreenRuntime& rt) {
    ReserveDisplayList(rt);
    // The byte after the opcode is the form; it is read before the ProgramCounter steps over both,
    // and the record keeps it after the colour.
    const std::uint8_t form = rt.program.Code.byte(rt.loop.ProgramCounter + 1);
    rt.loop.ProgramCounter += 2;
    const Numbers n = evaluate_numbers(rt, 3);
    const POINT at{n.integer(0), n.integer(1)};
    const std::uint8_t color = n.color(2);
    AppendByte(rt, 'O');
    append_point(rt, at);
    AppendByte(rt, color);
    AppendByte(rt, form);
    in_current_window(rt, [&](HDC hdc) { draw_pixel_record(rt, hdc, at, color, form); });
}

void op_paint(ScreenRuntime& rt) {
    ++rt.loop.ProgramCounter;
    ReserveDisplayList(rt);
    rt.display_lists.FloodFillFlag = true;
    const Numbers n = evaluate_numbers(rt, 4);
    const POINT at{n.integer(0), n.integer(1)};
    const std::uint8_t fill = n.color(2);
    const std::uint8_t border = n.color(3);
    AppendByte(rt, 'P');
    append_point(rt, at);
    // The record keeps border before fill, the order draw_fill_record takes them in.
    AppendByte(rt, border);
    AppendByte(rt, fill);
    in_current_window(rt, [&](HDC hdc) { draw_fill_record(rt, hdc, at, border, fill); });
}

void op_circle(ScreenRuntime& rt) {
    ReserveDisplayList(rt);
    CircleRecord circle;
    // The fill byte follows the opcode, as the form byte does in PSET.
    circle.fill = rt.program.Code.byte(rt.loop.ProgramCounter + 1);
    rt.loop.ProgramCounter += 2;
    const Numbers n = evaluate_numbers(rt, 7);
    const double cx = n[0];
    const double cy = n[1];
    const double r = n[2];
    circle.color = n.color(3);
    circle.start = n[4];
    circle.end = n[5];
    circle.aspect = n[6] == 0 ? 0.75 : n[6];
    // An aspect above 1 narrows the horizontal radius, otherwise the vertical one is scaled.
    // Example: centre (200, 150), r 100 and aspect 0, read as 0.75, give rx 100, ry 75 and the box
    // (100, 75) to (300, 225).
    const double rx = circle.aspect > 1 ? r / circle.aspect : r;
    const double ry = circle.aspect > 1 ? r : r * circle.aspect;
    circle.box =
        RECT{to_integer(cx - rx), to_integer(cy - ry), to_integer(cx + rx), to_integer(cy + ry)};
    circle.cx = to_integer(cx);
    circle.cy = to_integer(cy);
    circle.radius = to_integer(r);
    // As in LINE, the drawing comes before the record, which keeps both the box and the centre and
    // radius.
    in_current_window(rt, [&](HDC hdc) { draw_circle_record(rt, hdc, circle); });
    AppendByte(rt, 'C');
    AppendByte(rt, circle.fill);
    append_point(rt, POINT{circle.box.left, circle.box.top});
    append_point(rt, POINT{circle.box.right, circle.box.bottom});
    AppendDouble(rt, circle.start);
    AppendDouble(rt, circle.end);
    AppendDouble(rt, circle.aspect);
    append_point(rt, POINT{circle.cx, circle.cy});
    AppendWord(rt, static_cast<std::uint16_t>(circle.radius));
    AppendByte(rt, circle.color);
}

}  // namespace kova
