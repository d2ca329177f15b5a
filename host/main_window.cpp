#include "host/main_window.h"

#include "expressions/string_storage.h"
#include "host/program_loader.h"
#include "interpreter/commands.h"
#include "interpreter/event_delivery.h"
#include "interpreter/run_loop.h"
#include "interpreter/runtime.h"
#include "screen/main_window_paint.h"

namespace kova {
namespace {

using namespace platform;

void on_command(Runtime& rt, WPARAM id, LPARAM lParam) {
    // The modal dialog command, printing and control events join here with their
    // subsystems.
    if (id == CMD_CONTINUE) {
        run_loop(rt, lParam);
    } else if (id < FIRST_CONTROL_ID && rt.events.EventInProgress == 0) {
        // A menu choice while a menu handler still runs is ignored.
        on_menu_command(rt, id);
    }
}

void on_timer(Runtime& rt, WPARAM id) {
    switch (id) {
        case TIMER_RESUME:
            on_resume_timer(rt);
            break;
        case TIMER_EVENT:
            on_event_timer(rt);
            break;
        case TIMER_SLEEP:
            on_sleep_timer(rt);
            break;
        default:
            // The serial-port polls join here with the serial ports.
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
        case WM_PAINT:
            paint_main_window(rt);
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
