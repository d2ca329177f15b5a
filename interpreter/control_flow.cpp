#include "interpreter/commands.h"
#include "interpreter/run_loop.h"
#include "interpreter/runtime.h"

namespace kova {

void op_goto(Runtime& rt) {
    RunLoopState& loop = rt.loop;
    loop.ProgramCounter = rt.program.Code.word(loop.ProgramCounter + 1);
}

void op_end(Runtime& rt) {
    rt.loop.ProgramCounter = 0;
    rt.loop.Running = false;
    if (rt.errors.InErrorHandler) {
        // An error or close handler ended without RESUME.
        rt.platform.user().MessageBox(rt.host.MainWindow, "No RESUME", RUNTIME_ERROR_CAPTION,
                                      platform::MB_OK);
    }
    end_program(rt);
}

}  // namespace kova
