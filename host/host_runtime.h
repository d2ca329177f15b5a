// The state of the host: the process, the main window and the program's loading.
#pragma once

#include "dialogs/dialog_runtime.h"

namespace kova {

struct HostRuntime : DialogRuntime {
    using DialogRuntime::DialogRuntime;
};

}  // namespace kova
