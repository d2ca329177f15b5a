// Sprites: pictures of the bitmap slots placed on the main window, stacked in a drawing
// order, moved without disturbing what lies beneath them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "screen/screen_runtime.h"

namespace kova {

inline constexpr int kSprites = 50;

struct Sprite {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t slot = 0;   // 0: none
    std::int16_t width = 0;  // 0 while hidden
    std::int16_t height = 0;
};

struct SpriteState {
    std::array<Sprite, kSprites> table{};
    // Drawn first to last, the last on top; a Sprite enters when first given a slot.
    std::vector<std::uint8_t> SpriteOrder;
    // What a move or a hide uncovered, which the next WM_PAINT with wParam 1 adds to the
    // update area; the old rectangle again; the new rectangle.
    platform::HRGN RepaintArea;
    platform::HRGN OldRectangle;
    platform::HRGN NewRectangle;
};

struct PictureRuntime;

// The main window's WM_PAINT with wParam 1: what the sprites uncovered needs painting.
void invalidate_sprite_area(PictureRuntime& rt, platform::HWND main_window);
// Draws every sprite that shows a slot, in SpriteOrder, into the paint device context.
void draw_sprites(ScreenRuntime& rt, platform::HDC hdc);
// Deletes the repaint regions.
void delete_sprite_regions(PictureRuntime& rt);

}  // namespace kova
