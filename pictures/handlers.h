// The function-code handlers of the pictures, named by the function list.
#pragma once

namespace kova {

struct PictureRuntime;

void fn_load_bitmap(PictureRuntime& rt);
void fn_draw_bitmap(PictureRuntime& rt);
void fn_stretch_bitmap(PictureRuntime& rt);
void fn_delete_bitmap(PictureRuntime& rt);
void fn_set_drawing(PictureRuntime& rt);
void fn_sprite_bitmap(PictureRuntime& rt);
void fn_move_sprite(PictureRuntime& rt);
void fn_sprite_hit(PictureRuntime& rt);
void fn_set_icon_picture(PictureRuntime& rt);
void fn_read_bitmap(PictureRuntime& rt);
void fn_write_bitmap(PictureRuntime& rt);

}  // namespace kova
