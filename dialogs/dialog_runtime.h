// The state of the dialogs: program windows, controls, menus and the standard dialogs.
#pragma once

#include "dialogs/dialog_state.h"
#include "dialogs/open_dialog.h"
#include "pictures/picture_runtime.h"

namespace kova {

struct DialogRuntime : PictureRuntime {
    DialogRuntime(platform::Platform& host_platform, DispatchTables tables);

    DialogState dialogs;
    OpenDialogState open_dialog;
};

}  // namespace kova
