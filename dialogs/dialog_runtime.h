// The state of the dialogs: program windows, controls, menus and the standard dialogs.
#pragma once

#include "dialogs/dialog_state.h"
#include "pictures/picture_runtime.h"

namespace kova {

struct DialogRuntime : PictureRuntime {
    DialogRuntime(platform::Platform& host_platform, DispatchTables tables);

    DialogState dialogs;
};

}  // namespace kova
