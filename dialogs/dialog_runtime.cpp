#include "dialogs/dialog_runtime.h"

#include "dialogs/control_table.h"
#include "dialogs/program_windows.h"

namespace kova {

DialogRuntime::DialogRuntime(platform::Platform& host_platform, DispatchTables tables)
    : PictureRuntime(host_platform, tables) {
    update_binding_hooks(*this);
    register_user_template(*this);
    // Scripted steps click in the current output window, and are taken while the
    // program waits in a dialog or for an event.
    platform.user().set_script_hooks(
        [this] { return output_window_handle(*this, current_output_window(*this)); },
        [this] { return loop.DialogWaitState == 1 || events.WaitingForEvent; });
}

}  // namespace kova
