// The state of the pictures: bitmaps, sprites and the icon.
#pragma once

#include "devices/device_runtime.h"
#include "pictures/bitmap_table.h"

namespace kova {

struct PictureRuntime : DeviceRuntime {
    template <typename... Args>
    explicit PictureRuntime(Args&&... args) : DeviceRuntime(std::forward<Args>(args)...) {
        paint_hooks.draw_bitmap = draw_slot;
    }

    BitmapTableState bitmaps;
};

}  // namespace kova
