// The BitmapTable: ten slots of device-dependent bitmaps, and the size of the bitmap drawn
// last, which a Sprite takes as its own.
#pragma once

#include <array>

#include "pictures/bmp_reader.h"
#include "platform/gdi/gdi_types.h"
#include "screen/screen_runtime.h"

namespace kova {

inline constexpr int kBitmapSlots = 10;

struct BitmapTableState {
    std::array<platform::HBITMAP, kBitmapSlots> slots{};
    int LastDrawnWidth = 0;
    int LastDrawnHeight = 0;
};

struct PictureRuntime;

struct BitmapSize {
    int width = 0;
    int height = 0;
};

// The bitmap of a slot; none for an empty slot or a number outside 0 to 9.
platform::HBITMAP slot_bitmap(const PictureRuntime& rt, long slot);
// Puts a bitmap into a slot and deletes the one it replaces; false for a slot outside
// 0 to 9, whose bitmap is then deleted.
bool store_bitmap(PictureRuntime& rt, long slot, platform::HBITMAP bitmap);
// A DIB converted in the screen's device context; 0 when it gives no bitmap.
platform::HBITMAP screen_bitmap(PictureRuntime& rt, const Dib& dib);
// Deletes the bitmap of every slot.
void delete_bitmaps(PictureRuntime& rt);
// Copies a slot's bitmap with its top-left corner at (x, y), through a memory device
// context; a monochrome bitmap takes the device context's colours. Nothing for an empty
// slot, which gives false.
bool copy_slot(PictureRuntime& rt, platform::HDC hdc, int x, int y, long slot);
// The same, remembering the bitmap's size as the last drawn.
void draw_slot(ScreenRuntime& rt, platform::HDC hdc, int x, int y, long slot);
// The width and height of a slot's bitmap; 0 and 0 for an empty slot.
BitmapSize slot_size(PictureRuntime& rt, long slot);

}  // namespace kova
