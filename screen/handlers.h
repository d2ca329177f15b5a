// The statement and function-code handlers of the screen, named by the opcode and
// function lists.
#pragma once

namespace kova {

struct ScreenRuntime;

// Text screen.
void op_print_item(ScreenRuntime& rt);
void op_print_comma(ScreenRuntime& rt);
void op_print_newline(ScreenRuntime& rt);
void op_print_using(ScreenRuntime& rt);
void op_locate(ScreenRuntime& rt);
void op_color(ScreenRuntime& rt);
void op_cls(ScreenRuntime& rt);
void fn_pos(ScreenRuntime& rt);
void fn_csrlin(ScreenRuntime& rt);
void fn_tab(ScreenRuntime& rt);
void fn_screen(ScreenRuntime& rt);
void fn_window_top(ScreenRuntime& rt);
void fn_window_left(ScreenRuntime& rt);
void fn_client_height(ScreenRuntime& rt);
void fn_client_width(ScreenRuntime& rt);
void fn_row_to_y(ScreenRuntime& rt);
void fn_column_to_x(ScreenRuntime& rt);
void fn_reset_text_metrics(ScreenRuntime& rt);

// Graphics.
void op_line(ScreenRuntime& rt);
void op_pset(ScreenRuntime& rt);
void op_paint(ScreenRuntime& rt);
void op_circle(ScreenRuntime& rt);

// Fonts and the display list.
void op_font(ScreenRuntime& rt);
void fn_draw_text(ScreenRuntime& rt);
void fn_text_extent(ScreenRuntime& rt);
void fn_font_count(ScreenRuntime& rt);
void fn_font_size_count(ScreenRuntime& rt);
void fn_font_size(ScreenRuntime& rt);
void fn_font_name(ScreenRuntime& rt);
void fn_font_current(ScreenRuntime& rt);
void fn_display_list(ScreenRuntime& rt);

// Keyboard input.
void op_input(ScreenRuntime& rt);
void op_input_store(ScreenRuntime& rt);
void fn_inkey(ScreenRuntime& rt);

}  // namespace kova
