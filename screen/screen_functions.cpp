// The built-in functions that read the text screen and its cursor.
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"
#include "screen/handlers.h"
#include "screen/screen_runtime.h"
#include "screen/text_screen.h"

namespace kova {

void fn_pos(ScreenRuntime& rt) {
    give_number(rt, 0, rt.screen.cursor.column);
}

void fn_csrlin(ScreenRuntime& rt) {
    give_number(rt, 0, rt.screen.cursor.row);
}

// Turns the target column into a count of spaces and passes it to fn_space on the top of the value
// stack, so fn_space builds the result: with the cursor at column 5, a target of 12 gives 7
// spaces.
void fn_tab(ScreenRuntime& rt) {
    const double target = number_argument(rt, 1, 0);
    TextCursor& cursor = rt.screen.cursor;
    double count = target;
    // With the cursor at or past the target, the whole target counts as spaces.
    if (target > cursor.column) {
        count = target - cursor.column;
    } else {
        // The spaces then start a new row.
        ++cursor.row;
        cursor.column = 0;
    }
    rt.evaluator.ValueStack.top() = count;
    fn_space(rt);
}

void fn_screen(ScreenRuntime& rt) {
    const long row = to_integer(number_argument(rt, 2, 0));
    const long column = to_integer(number_argument(rt, 2, 1));
    // Rows and columns count from 1: row 2, column 3 reads cell 80 + 2 = 82 of the row-after-row
    // buffer.
    const long cell = kTextColumns * (row - 1) + (column - 1);
    const auto& buffer = rt.screen.TextBuffer;
    // A cell outside the screen holds nothing.
    const bool inside = cell >= 0 && cell < static_cast<long>(buffer.size());
    // The byte is read as signed, so codes 128 to 255 come back negative.
    const auto code = inside ? static_cast<std::int8_t>(buffer[static_cast<std::size_t>(cell)]) : 0;
    give_number(rt, 2, code);
}

void fn_window_top(ScreenRuntime& rt) {
    // These give the host's stored rectangles as they are; nothing is measured here.
    give_number(rt, 0, rt.host.WindowRect.top);
}

void fn_window_left(ScreenRuntime& rt) {
    give_number(rt, 0, rt.host.WindowRect.left);
}

void fn_client_height(ScreenRuntime& rt) {
    give_number(rt, 0, rt.host.ClientRect.bottom);
}

void fn_client_width(ScreenRuntime& rt) {
    give_number(rt, 0, rt.host.ClientRect.right);
}

void fn_row_to_y(ScreenRuntime& rt) {
    // Turns a 1-based text row into a pixel y in system-font cells: row 3 with 16-pixel cells
    // gives 32.
    give_number(rt, 1, (number_argument(rt, 1, 0) - 1) * rt.screen.SystemCellHeight);
}

void fn_column_to_x(ScreenRuntime& rt) {
    // Unlike the row conversion, this uses the screen font's cell width.
    give_number(rt, 1, (number_argument(rt, 1, 0) - 1) * rt.screen.CellWidth);
}

void fn_reset_text_metrics(ScreenRuntime& rt) {
    reset_text_metrics(rt);
    // Gives -1 after remeasuring; without a device context of the main window the metrics stay as
    // they were.
    give_number(rt, 1, -1);
}

}  // namespace kova
