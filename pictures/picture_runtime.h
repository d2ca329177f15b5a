// The state of the pictures: bitmaps, sprites and the icon.
#pragma once

#include "devices/device_runtime.h"

namespace kova {

struct PictureRuntime : DeviceRuntime {
    using DeviceRuntime::DeviceRuntime;
};

}  // namespace kova
