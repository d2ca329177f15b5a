#include "host/main_window.h"

#include "expressions/string_storage.h"
#include "host/program_loader.h"
#include "interpreter/commands.h"
#include "interpreter/run_loop.h"
#include "interpreter/runtime.h"

namespace kova {
namespace {

using namespace platform;

void on_command(Runtime& rt, WPARAM id, LPARAM lParam) {
    switch (id) {
        case CMD_CONTINUE:
            run_loop(rt, lParam);
            break;
        default:
            // Dialogs, printing, menu and control events join here with their subsystems.
            break;
    }
}

void on_timer(Runtime& rt, WPARAM id) {
    switch (id) {
        case TIMER_RESUME:
            on_resume_timer(rt);
            break;
        default:
            // ON TIMER, SLEEP and the serial-port polls join here with the event traps.
            break;
    }
}

}  // namespace

LRESULT KOVAWNDPROC(Runtime& rt, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            // The first load runs before CreateWindow has returned the handle.
            rt.host.MainWindow = hwnd;
            load_program(rt);
            return 0;
        case WM_DESTROY:
            clean_up(rt);
            return 0;
        case WM_COMMAND:
            on_command(rt, wParam, lParam);
            return 0;
        case WM_TIMER:
            on_timer(rt, wParam);
            return 0;
        default:
            return rt.platform.user().DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void clean_up(Runtime& rt) {
    FreeStringStorage(rt);
    // Fonts, sound, bitmaps and serial ports are released here too once
    // their subsystems exist.
    rt.print_file.close();
    rt.program.Code = CodeBlock();
    rt.program.VariableBlock.clear();
    rt.program.VariableBlock.shrink_to_fit();
    rt.print_file.remove();
    rt.platform.user().PostQuitMessage(static_cast<int>(rt.host.Exit));
}

}  // namespace kova
