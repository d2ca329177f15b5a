// The sprite functions and the sprites' part of the main window's repaint.
#include "pictures/sprites.h"

#include <algorithm>
#include <utility>

#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "pictures/handlers.h"
#include "pictures/picture_runtime.h"

namespace kova {

using namespace platform;

namespace {

// Reads argument `index` of `count` through to_long and keeps it as a signed 16-bit value; since
// C++20 the narrowing wraps modulo 65536, so 65537 becomes 1.
std::int16_t word_argument(const PictureRuntime& rt, std::uint16_t count, std::uint16_t index) {
    return static_cast<std::int16_t>(to_long(number_argument(rt, count, index)));
}

// None for a number outside the table.
Sprite* find_sprite(PictureRuntime& rt, long number) {
    // Only the numbers 0 to 49 name a sprite; any other number, negative ones included, makes
    // every function below ignore the sprite.
    if (number < 0 || number >= kSprites) return nullptr;
    return &rt.sprites.table[static_cast<std::size_t>(number)];
}

// Width is 0 from the start, is set by fn_move_sprite from the slot's size, and goes back to 0
// when fn_sprite_bitmap hides a visible sprite.
bool visible(const Sprite& sprite) {
    return sprite.width != 0;
}

RECT rectangle_of(const Sprite& sprite) {
    return RECT{sprite.x, sprite.y, sprite.x + sprite.width, sprite.y + sprite.height};
}

// The region held is deleted before the new handle takes its place. Passing HRGN{} just deletes
// the region and leaves the handle empty, as delete_sprite_regions does.
void replace_region(Gdi& gdi, HRGN& region, HRGN made) {
    if (region) gdi.DeleteObject(region);
    region = made;
}

// The sprite leaves `old`: both old-rectangle regions become it.
void leave_rectangle(PictureRuntime& rt, const RECT& old) {
    // Two separate regions are made because move_visible later writes the difference into
    // RepaintArea and reads OldRectangle as an operand.
    Gdi& gdi = rt.platform.gdi();
    replace_region(gdi, rt.sprites.RepaintArea, gdi.CreateRectRgnIndirect(old));
    replace_region(gdi, rt.sprites.OldRectangle, gdi.CreateRectRgnIndirect(old));
}

// Repaints what the sprite uncovered, the sprite itself left out.
void repaint_without(PictureRuntime& rt, Sprite& sprite) {
    // The paint message runs while the slot is 0, so draw_sprites skips this sprite and paints
    // only what lies beneath it. The slot is restored afterwards.
    const std::int16_t slot = std::exchange(sprite.slot, std::int16_t{0});
    rt.platform.user().SendMessage(rt.host.MainWindow, WM_PAINT, 1, 0);
    sprite.slot = slot;
}

bool in_order(const PictureRuntime& rt, long number) {
    const auto& order = rt.sprites.SpriteOrder;
    return std::find(order.begin(), order.end(), number) != order.end();
}

// std::rotate moves the number to the end and keeps the others in order, so it is drawn last, on
// top. For example {3, 7, 9} with 3 becomes {7, 9, 3}. A number not in the order is left out.
void bring_to_top(PictureRuntime& rt, long number) {
    auto& order = rt.sprites.SpriteOrder;
    const auto at = std::find(order.begin(), order.end(), number);
    if (at != order.end()) std::rotate(at, at + 1, order.end());
}

// RepaintArea becomes the old rectangle minus the new one, so only the uncovered strip is
// repainted. For example, a 10 x 10 sprite moved from (0,0) to (5,0) leaves x 0 to 5 to repaint.
void move_visible(PictureRuntime& rt, Sprite& sprite, std::int16_t x, std::int16_t y) {
    Gdi& gdi = rt.platform.gdi();
    SpriteState& sprites = rt.sprites;
    leave_rectangle(rt, rectangle_of(sprite));
    sprite.x = x;
    sprite.y = y;
    replace_region(gdi, sprites.NewRectangle, gdi.CreateRectRgnIndirect(rectangle_of(sprite)));
    gdi.CombineRgn(sprites.RepaintArea, sprites.OldRectangle, sprites.NewRectangle, RGN_DIFF);
    repaint_without(rt, sprite);
}

}  // namespace

// Takes the arguments (sprite number, slot) and gives back the number. Slot 0 on a visible sprite
// hides it: its whole old rectangle is repainted without it. A visible sprite given a nonzero slot
// only has its slot changed, and its size stays.
void fn_sprite_bitmap(PictureRuntime& rt) {
    const double number = number_argument(rt, 2, 0);
    const long slot = word_argument(rt, 2, 1);
    const long k = to_long(number);
    if (Sprite* sprite = find_sprite(rt, k)) {
        if (visible(*sprite) && slot == 0) {
            leave_rectangle(rt, rectangle_of(*sprite));
            sprite->slot = 0;
            rt.platform.user().SendMessage(rt.host.MainWindow, WM_PAINT, 1, 0);
            sprite->width = 0;
        }
        // A sprite enters SpriteOrder once and never leaves it. The cast fits because k is below
        // 50.
        if (!visible(*sprite) && !in_order(rt, k))
            rt.sprites.SpriteOrder.push_back(static_cast<std::uint8_t>(k));
        sprite->slot = static_cast<std::int16_t>(slot);
    }
    give_number(rt, 2, number);
}

// Takes the arguments (x, y, sprite number) and gives back the first argument unchanged. The slot
// is copied straight into the current window at the new place. A hidden sprite becomes visible
// only once its slot has a size.
void fn_move_sprite(PictureRuntime& rt) {
    const double x = number_argument(rt, 3, 0);
    const std::int16_t left = word_argument(rt, 3, 0);
    const std::int16_t top = word_argument(rt, 3, 1);
    const long k = to_long(number_argument(rt, 3, 2));
    if (Sprite* sprite = find_sprite(rt, k)) {
        if (visible(*sprite)) {
            move_visible(rt, *sprite, left, top);
        } else {
            sprite->x = left;
            sprite->y = top;
        }
        in_current_window(rt, [&](HDC hdc) { copy_slot(rt, hdc, left, top, sprite->slot); });
        if (!visible(*sprite)) {
            // As large as its own bitmap: an empty slot leaves it hidden.
            const BitmapSize size = slot_size(rt, sprite->slot);
            sprite->width = static_cast<std::int16_t>(size.width);
            sprite->height = static_cast<std::int16_t>(size.height);
        }
        // Only a sprite already in SpriteOrder, that is one given a slot before, is raised. Others
        // stay out of draw_sprites.
        bring_to_top(rt, k);
    }
    give_number(rt, 3, x);
}

// Takes the arguments (x, y, sprite number). A nonzero number gives -1 if the point lies in that
// visible sprite, otherwise 0. Number 0 gives the topmost visible sprite under the point, searched
// from the end of SpriteOrder, or 0 when there is none.
void fn_sprite_hit(PictureRuntime& rt) {
    const POINT point{word_argument(rt, 3, 0), word_argument(rt, 3, 1)};
    const long k = to_long(number_argument(rt, 3, 2));
    const auto hit = [&](long number) {
        const Sprite* sprite = find_sprite(rt, number);
        return sprite && visible(*sprite) && PtInRect(rectangle_of(*sprite), point);
    };
    double result = 0;
    if (k != 0) {
        result = hit(k) ? -1 : 0;
    } else {
        const auto& order = rt.sprites.SpriteOrder;
        const auto top = std::find_if(order.rbegin(), order.rend(), hit);
        if (top != order.rend()) result = *top;
    }
    give_number(rt, 3, result);
}

// Adds RepaintArea to the main window's update area, with erase set. The region itself is kept for
// the next move.
void invalidate_sprite_area(PictureRuntime& rt, HWND main_window) {
    if (rt.sprites.RepaintArea)
        rt.platform.user().InvalidateRgn(main_window, rt.sprites.RepaintArea, 1);
}

// The static_cast holds because PictureRuntime's constructor is what installs this as the paint
// hook. Sprites with slot 0 are skipped, which repaint_without relies on.
void draw_sprites(ScreenRuntime& screen, HDC hdc) {
    auto& rt = static_cast<PictureRuntime&>(screen);
    for (const std::uint8_t number : rt.sprites.SpriteOrder) {
        const Sprite& sprite = rt.sprites.table[number];
        if (sprite.slot != 0) copy_slot(rt, hdc, sprite.x, sprite.y, sprite.slot);
    }
}

// Each handle ends up empty, so calling this again deletes nothing more.
void delete_sprite_regions(PictureRuntime& rt) {
    for (HRGN* region :
         {&rt.sprites.RepaintArea, &rt.sprites.OldRectangle, &rt.sprites.NewRectangle})
        replace_region(rt.platform.gdi(), *region, HRGN{});
}

}  // namespace kova
