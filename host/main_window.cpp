#include "host/main_window.h"

#include <utility>

#include "core/commands.h"
#include "devices/printing.h"
#include "devices/serial_ports.h"
#include "dialogs/control_events.h"
#include "dialogs/program_windows.h"
#include "expressions/string_storage.h"
#include "host/file_closing.h"
#include "host/host_runtime.h"
#include "host/program_loader.h"
#include "host/window_close.h"
#include "interpreter/event_delivery.h"
#include "interpreter/modal_wait.h"
#include "interpreter/run_loop.h"
#include "pictures/bitmap_table.h"
#include "pictures/icon_picture.h"
#include "pictures/sprites.h"
#include "screen/display_list.h"
#include "screen/fonts.h"
#include "screen/keyboard_input.h"
#include "screen/window_repaint.h"

namespace kova {
namespace {

using namespace platform;

void on_command(HostRuntime& rt, WPARAM id, LPARAM lParam) {
    // The modal dialog command, printing and control events join here with their
    // subsystems.
    if (id == CMD_CONTINUE) {
        on_continue(rt, lParam);
    } else if (id == CMD_PRINT_FILE) {
        // A failed pass keeps the output for a later try.
        if (print_pass(rt, rt.print_file.Name)) rt.print_file.ReceivedOutput = false;
    } else if (id == CMD_MODAL_DIALOG) {
        run_modal_dialog(rt);
    } else if (id >= FIRST_CONTROL_ID) {
        on_control_notification(rt, 0, id, lParam);
    } else if (id < FIRST_CONTROL_ID && rt.events.EventInProgress == 0) {
        // A menu choice while a menu handler still runs is ignored.
        on_menu_command(rt, id);
    }
}

void on_timer(HostRuntime& rt, WPARAM id) {
    switch (id) {
        case TIMER_RESUME:
            // Timer 1 also blinks the input cursor while keyboard input waits.
            if (!on_resume_timer(rt) && rt.loop.InputPending) on_input_cursor_timer(rt);
            break;
        case TIMER_EVENT:
            on_event_timer(rt);
            break;
        case TIMER_SLEEP:
            on_sleep_timer(rt);
            break;
        default:
            on_com_poll(rt, id);
            break;
    }
}

// The window functions read the current output window's rectangles.
void record_rectangles(HostRuntime& rt, HWND hwnd) {
    if (current_output_window(rt) != 0) return;
    rt.platform.user().GetWindowRect(hwnd, rt.host.WindowRect);
    rt.platform.user().GetClientRect(hwnd, rt.host.ClientRect);
}

}  // namespace

LRESULT KOVAWNDPROC(HostRuntime& rt, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            // The first load runs before CreateWindow has returned the handle.
            rt.host.MainWindow = hwnd;
            load_program(rt);
            return 0;
        case WM_DESTROY:
            clean_up(rt);
            return 0;
        case WM_MOVE:
        case WM_SIZE:
            record_rectangles(rt, hwnd);
            return 0;
        case WM_CLOSE:
            on_close(rt);
            return 0;
        case WM_QUERYENDSESSION:
            return on_query_end_session(rt);
        case WM_ERASEBKGND:
            return EraseWindowBackground(rt, 0, static_cast<HDC>(wParam));
        case WM_CHAR:
            on_char(rt, wParam);
            return 0;
        case WM_COMMAND:
            on_command(rt, wParam, lParam);
            return 0;
        case WM_TIMER:
            on_timer(rt, wParam);
            return 0;
        case WM_PAINT:
            if (wParam != 0) invalidate_sprite_area(rt, hwnd);
            RepaintWindow(rt, hwnd, 0);
            return 0;
        case WM_MOUSEMOVE:
            rt.platform.user().SetCursor(rt.mouse.CurrentCursor);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            note_left_button(rt.mouse, msg);
            return 0;
        case WM_CTLCOLOR:
            return on_control_color(rt, hwnd, wParam, lParam);
        case WM_PAINTICON:
            if (paint_icon_picture(rt, hwnd)) return 0;
            return rt.platform.user().DefWindowProc(hwnd, msg, wParam, lParam);
        default:
            return rt.platform.user().DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void clean_up(HostRuntime& rt) {
    if (std::exchange(rt.host.CleanedUp, true)) return;
    // However it ended (a session's end, say, agreed to while a user function ran), a
    // statement still finishing reports nothing more, and no statement runs after it.
    rt.host.Ended = true;
    rt.loop.Running = false;
    // The window's last picture, which a screenshot at exit shows, has its controls drawn.
    rt.platform.user().update_window_tree(rt.host.MainWindow);
    close_all_windows(rt);
    close_files_at_end(rt);
    FreeStringStorage(rt);
    print_at_end(rt);
    delete_fonts(rt);
    close_devices(rt);
    rt.program.Code = CodeBlock();
    FreeDisplayList(rt, 0);
    rt.program.VariableBlock.clear();
    rt.program.VariableBlock.shrink_to_fit();
    delete_bitmaps(rt);
    delete_sprite_regions(rt);
    rt.print_file.remove();
    rt.platform.user().PostQuitMessage(static_cast<int>(rt.host.Exit));
}

}  // namespace kova
