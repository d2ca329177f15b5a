// The state of the pictures: bitmaps, sprites and the icon.
#pragma once

#include "devices/device_runtime.h"
#include "pictures/bitmap_table.h"
#include "pictures/icon_picture.h"
#include "pictures/sprites.h"

namespace kova {

struct PictureRuntime : DeviceRuntime {
    template <typename... Args>
    explicit PictureRuntime(Args&&... args) : DeviceRuntime(std::forward<Args>(args)...) {
        paint_hooks.draw_bitmap = draw_slot;
        paint_hooks.draw_sprites = draw_sprites;
    }

    BitmapTableState bitmaps;
    SpriteState sprites;
    IconPictureState icon;
};

}  // namespace kova
