// The window services. The main window's state is asked of the main window; the title,
// place, visibility and mouse position belong to the current output window.
#include <optional>

#include "dialogs/dialog_runtime.h"
#include "dialogs/window_handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "screen/output_window.h"

namespace kova {
namespace {

using namespace platform;

// Numbers reach the window system as 16-bit integers truncated toward zero.
int word_argument(const DialogRuntime& rt, std::uint16_t count, std::uint16_t index) {
    return to_integer(number_argument(rt, count, index));
}

// The system cursor of a cursor number: 1 to 5 name 32512 to 32516, 6 to 11 name 32641 to
// 32646; other numbers name none.
std::optional<int> system_cursor(int number) {
    if (number >= 1 && number <= 5) return 32511 + number;
    if (number >= 6 && number <= 11) return 32635 + number;
    return std::nullopt;
}

}  // namespace

void op_restore_window(DialogRuntime& rt) {
    rt.platform.user().OpenIcon(rt.host.MainWindow);
    rt.loop.ProgramCounter += 1;
}

void op_minimize_window(DialogRuntime& rt) {
    rt.platform.user().CloseWindow(rt.host.MainWindow);
    rt.loop.ProgramCounter += 1;
}

void op_window_title(DialogRuntime& rt) {
    rt.loop.ProgramCounter += 1;
    evaluate_operand(rt);
    const StringTemporary title = take_string_result(rt);
    rt.platform.user().SetWindowText(current_window_handle(rt), title.text());
}

void fn_is_minimized(DialogRuntime& rt) {
    give_number(rt, 0, rt.platform.user().IsIconic(rt.host.MainWindow));
}

void fn_is_maximized(DialogRuntime& rt) {
    give_number(rt, 0, rt.platform.user().IsZoomed(rt.host.MainWindow));
}

void fn_is_visible(DialogRuntime& rt) {
    give_number(rt, 0, rt.platform.user().IsWindowVisible(rt.host.MainWindow));
}

void fn_flash_window(DialogRuntime& rt) {
    give_number(rt, 0, rt.platform.user().FlashWindow(current_window_handle(rt), 1));
}

void fn_capture_mouse(DialogRuntime& rt) {
    rt.platform.user().SetCapture(rt.host.MainWindow);
    give_number(rt, 0, 0);
}

void fn_release_mouse(DialogRuntime& rt) {
    rt.platform.user().ReleaseCapture();
    give_number(rt, 0, 0);
}

void fn_move_window(DialogRuntime& rt) {
    WindowManager& user = rt.platform.user();
    const HWND window = current_window_handle(rt);
    user.MoveWindow(window, word_argument(rt, 4, 0), word_argument(rt, 4, 1),
                    word_argument(rt, 4, 2), word_argument(rt, 4, 3), 1);
    // The window-edge functions read the rectangle recorded here.
    user.GetWindowRect(window, rt.host.WindowRect);
    give_number(rt, 4, 1);
}

void fn_set_mouse_pos(DialogRuntime& rt) {
    POINT point{word_argument(rt, 2, 0), word_argument(rt, 2, 1)};
    WindowManager& user = rt.platform.user();
    user.ClientToScreen(current_window_handle(rt), point);
    user.SetCursorPos(point.x, point.y);
    give_number(rt, 2, 0);
}

void fn_show_window(DialogRuntime& rt) {
    WindowManager& user = rt.platform.user();
    const HWND window = current_window_handle(rt);
    const int how = word_argument(rt, 1, 0);
    // Only the ten ways of showing a window exist; another number leaves it as it is.
    const BOOL was_visible = how >= SW_HIDE && how <= SW_RESTORE ? user.ShowWindow(window, how)
                                                                 : user.IsWindowVisible(window);
    give_number(rt, 1, was_visible);
}

void fn_system_metric(DialogRuntime& rt) {
    const int metric = rt.platform.user().GetSystemMetrics(word_argument(rt, 1, 0));
    give_number(rt, 1, static_cast<std::int16_t>(metric));
}

void fn_mouse_cursor(DialogRuntime& rt) {
    if (const auto id = system_cursor(word_argument(rt, 1, 0))) {
        WindowManager& user = rt.platform.user();
        rt.mouse.CurrentCursor = user.LoadCursor(0, *id);
        user.SetCursor(rt.mouse.CurrentCursor);
    }
    give_number(rt, 1, 0);
}

}  // namespace kova
