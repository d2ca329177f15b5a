#include "host/window_close.h"

#include "core/commands.h"
#include "devices/files.h"
#include "host/file_closing.h"
#include "host/host_runtime.h"

namespace kova {
namespace {

using namespace platform;

// Asks before open files are closed; false when the user keeps them (and the program).
bool close_files_if_allowed(HostRuntime& rt) {
    if (!any_open(rt)) return true;
    const int answer =
        rt.platform.user().MessageBox(rt.host.MainWindow, "Termination, Close Files and Quit?",
                                      "WARNING FILES ARE OPEN", MB_YESNO | MB_ICONASTERISK);
    if (answer != IDYES) return false;
    close_files_at_end(rt);
    return true;
}

// The close handler runs like an error handler when the RunLoop next resumes.
void enter_close_handler(HostRuntime& rt) {
    if (rt.events.WaitingForEvent || rt.loop.DialogWaitState != 0) return;
    // A handler already running would lose the statement it must resume to.
    if (rt.errors.InErrorHandler) return;
    rt.errors.RetryPoint = static_cast<std::uint16_t>(rt.loop.ProgramCounter);
    rt.loop.ProgramCounter = rt.events.CloseHandlerAddress;
    rt.errors.InErrorHandler = true;
}

}  // namespace

void on_close(HostRuntime& rt) {
    // A user-defined function's nested run must finish first.
    if (rt.evaluator.NestedRunDepth != 0) return;
    if (rt.events.CloseHandlerAddress != 0) {
        enter_close_handler(rt);
        return;
    }
    if (!close_files_if_allowed(rt)) return;
    rt.print_file.close();
    if (rt.print_file.ReceivedOutput) {
        rt.platform.user().SendMessage(rt.host.MainWindow, WM_COMMAND, CMD_PRINT_FILE, 0);
        // Printed or not, the end has had its try.
        rt.print_file.ReceivedOutput = false;
    }
    rt.platform.user().PostMessage(rt.host.MainWindow, WM_DESTROY, 0, 0);
}

LRESULT on_query_end_session(HostRuntime& rt) {
    // The close handler is not asked: the session ends whatever the program wants.
    rt.host.AskingToEnd = true;
    const bool agreed = close_files_if_allowed(rt) &&
                        rt.platform.user().MessageBox(rt.host.MainWindow, "Quit the program?",
                                                      rt.program.QuitCaption,
                                                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    rt.host.AskingToEnd = false;
    if (!agreed) return 0;
    // Ending the session does not print what the print file received.
    rt.print_file.close();
    rt.print_file.ReceivedOutput = false;
    rt.platform.user().DestroyWindow(rt.host.MainWindow);
    return 1;
}

}  // namespace kova
