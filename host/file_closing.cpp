/*
 * Closes every numbered file through close_all. When close_all returns a file name, a
 * runtime-error box names it and the exit status becomes that of a runtime error.
 */
#include "host/file_closing.h"

#include <string>

#include "core/commands.h"
#include "devices/files.h"
#include "host/host_runtime.h"

namespace kova {

void close_files_at_end(HostRuntime& rt) {
    const std::string failed = close_all(rt);
    if (failed.empty()) return;
    rt.platform.user().MessageBox(rt.host.MainWindow,
                                  "Disk Full or Device I/O Error writing " + failed,
                                  RUNTIME_ERROR_CAPTION, platform::MB_OK);
    rt.host.Exit = ExitStatus::RuntimeError;
}

}  // namespace kova
