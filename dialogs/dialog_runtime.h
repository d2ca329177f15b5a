// The state of the dialogs: program windows, controls, menus and the standard dialogs.
#pragma once

#include "pictures/picture_runtime.h"

namespace kova {

struct DialogRuntime : PictureRuntime {
    using PictureRuntime::PictureRuntime;
};

}  // namespace kova
