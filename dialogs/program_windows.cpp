// Program dialogs (modal, one level deeper each) and program windows (modeless, numbered
// 1 to 5): opening, the dialog procedure USER, closing, choosing the current one.
#include "dialogs/program_windows.h"

#include "core/commands.h"
#include "core/errors.h"
#include "dialogs/control_events.h"
#include "dialogs/control_table.h"
#include "dialogs/dialog_runtime.h"
#include "dialogs/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "interpreter/run_loop.h"
#include "platform/user/control_support.h"
#include "screen/display_list.h"
#include "screen/window_repaint.h"

namespace kova {

using namespace platform;

namespace {

// Replaces the template's style for program windows in on_init_dialog; modal levels keep the
// template style.
constexpr std::uint32_t kProgramWindowStyle = 0x04C40080;  // sizing border, no system menu
constexpr const char* kUserTemplate = "USER";

bool is_modal_level(int window) {
    return window >= kFirstModalLevel && window <= kLastModalLevel;
}

bool is_program_window(int window) {
    return window >= kFirstProgramWindow && window < kOutputWindows;
}

// An entry whose window still exists: a closed modal level keeps its old handle.
bool window_open(DialogRuntime& rt, int window) {
    const HWND hwnd = output_window_handle(rt, window);
    return hwnd && rt.platform.user().IsWindow(hwnd);
}

// The geometry on the ValueStack (x, y, width, height, then `extra` more numbers) and
// the title on top of the StringStack.
void take_opening(DialogRuntime& rt, std::uint16_t numbers) {
    DialogState& dialogs = rt.dialogs;
    // The third and fourth numbers land in right and bottom but hold width and height, since
    // on_init_dialog passes them to MoveWindow.
    dialogs.opening.left = to_integer(number_argument(rt, numbers, 0));
    dialogs.opening.top = to_integer(number_argument(rt, numbers, 1));
    dialogs.opening.right = to_integer(number_argument(rt, numbers, 2));
    dialogs.opening.bottom = to_integer(number_argument(rt, numbers, 3));
    // The title is copied before its string is dropped; on_init_dialog sets it on the window and
    // clears the copy.
    const auto title = string_argument(rt, 1, 0).bytes();
    dialogs.opening_title.assign(title.begin(), title.end());
    drop_strings(rt, 1);
}

// A new entry's background and its empty DisplayList.
void prepare_window(DialogRuntime& rt, int window) {
    // Runs before the window exists, so its first erase and paint already find a background and a
    // display list.
    rt.screen.WindowBackColor[static_cast<std::size_t>(window)] =
        rt.platform.user().GetSysColor(COLOR_WINDOW);
    NewDisplayList(rt, window);
}

void free_brush(DialogRuntime& rt, int window) {
    HBRUSH& brush = rt.dialogs.brushes[static_cast<std::size_t>(window)];
    if (brush) rt.platform.gdi().DeleteObject(brush);
    // Clearing the handle turns a second call into a no-op instead of a second delete.
    brush = HBRUSH{};
}

// A window that closes takes its controls and its brush with it.
void forget_window(DialogRuntime& rt, int window) {
    destroy_window_controls(rt, window);
    free_brush(rt, window);
    FreeDisplayList(rt, window);
    // With its handle cleared, the entry counts as closed for window_open.
    rt.output_windows.Handles[static_cast<std::size_t>(window)] = HWND{};
}

void record_rectangles(DialogRuntime& rt, HWND hwnd) {
    rt.platform.user().GetWindowRect(hwnd, rt.host.WindowRect);
    rt.platform.user().GetClientRect(hwnd, rt.host.ClientRect);
}

void report_close_request(DialogRuntime& rt) {
    // Only a program waiting on a dialog event (state 1) hears of the request; -2 is the same
    // source Cancel reports.
    if (rt.loop.DialogWaitState != 1) return;
    rt.dialogs.EventSource = -2;
    post_continue(rt);
}

void on_init_dialog(DialogRuntime& rt, HWND dialog) {
    WindowManager& user = rt.platform.user();
    // The opening statement made the new entry current before creating the dialog, so the handle
    // is stored in the index it reserved.
    const int window = current_output_window(rt);
    if (is_program_window(window)) {
        user.SetWindowLong(dialog, GWL_STYLE, static_cast<std::int32_t>(kProgramWindowStyle));
    }
    rt.output_windows.Handles[static_cast<std::size_t>(window)] = dialog;
    const RECT& at = rt.dialogs.opening;
    user.MoveWindow(dialog, at.left, at.top, at.right, at.bottom, 1);
    user.SetWindowText(dialog, rt.dialogs.opening_title);
    rt.dialogs.opening_title.clear();
    post_continue(rt);
}

void on_dialog_close(DialogRuntime& rt, HWND dialog, WPARAM wParam) {
    WindowManager& user = rt.platform.user();
    const int window = output_window_index(rt, dialog);
    // wParam 1 comes from op_close_window: the window goes whether it is current or not, and a
    // waiting program hears of it.
    if (wParam != 0) {
        if (window > 0) forget_window(rt, window);
        user.EndDialog(dialog, 1);
        report_close_request(rt);
        return;
    }
    const int current = current_output_window(rt);
    // A program window the user closes while another window is current just goes.
    if (window != current && (current < kFirstProgramWindow || is_program_window(window))) {
        if (window > 0) forget_window(rt, window);
        if (current < kFirstProgramWindow) {
            const HWND now = output_window_handle(rt, current);
            user.EnableWindow(now, 1);
            user.SetFocus(now);
        }
        user.EndDialog(dialog, 1);
        return;
    }
    // The current window stays until the program closes it.
    report_close_request(rt);
}

void on_dialog_command(DialogRuntime& rt, HWND dialog, WPARAM id, LPARAM lParam) {
    WindowManager& user = rt.platform.user();
    if (id == CMD_DIALOG_CLOSE) {
        // lParam 0 comes from op_dialog_close: Current returns to the window the level was opened
        // from before WM_CLOSE, so on_dialog_close sees the dialog as no longer current and ends
        // it.
        if (lParam == 0) {
            const int level = current_output_window(rt);
            if (is_modal_level(level)) {
                rt.output_windows.Current = rt.dialogs.opened_from[static_cast<std::size_t>(level)];
            }
        }
        user.PostMessage(dialog, WM_CLOSE, lParam == 0 ? 0 : 1, 0);
    } else if (id >= FIRST_CONTROL_ID) {
        on_control_notification(rt, output_window_index(rt, dialog), id, lParam);
    } else if ((id == IDOK || id == IDCANCEL) && rt.loop.DialogWaitState == 1) {
        rt.dialogs.EventSource = id == IDOK ? -1 : -2;
        post_continue(rt);
    }
}

// Dialog procedure of every program dialog and program window; a message it does not handle
// returns 0.
BOOL USER(DialogRuntime& rt, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            on_init_dialog(rt, dialog);
            return 1;
        case WM_COMMAND:
            on_dialog_command(rt, dialog, wParam, lParam);
            return 1;
        case WM_CLOSE:
            on_dialog_close(rt, dialog, wParam);
            return 1;
        case WM_SIZE:
            if (output_window_index(rt, dialog) == current_output_window(rt)) {
                record_rectangles(rt, dialog);
            }
            return 0;
        case WM_CTLCOLOR:
            return static_cast<BOOL>(on_control_color(rt, dialog, wParam, lParam));
        case WM_PAINT:
            RepaintWindow(rt, dialog, output_window_index(rt, dialog));
            return 1;
        case WM_ERASEBKGND:
            return static_cast<BOOL>(
                EraseWindowBackground(rt, output_window_index(rt, dialog), HDC(wParam)));
        case WM_MOUSEMOVE:
            rt.platform.user().SetCursor(rt.mouse.CurrentCursor);
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            note_left_button(rt.mouse, msg);
            return 1;
        default:
            return 0;
    }
}

DLGPROC user_procedure(DialogRuntime& rt) {
    return [&rt](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
        return USER(rt, dialog, msg, wParam, lParam);
    };
}

// The level a new modal dialog takes: one below the deepest open one.
int next_modal_level(DialogRuntime& rt) {
    // For example, current level 2 with level 3 still open gives 4; a result past kLastModalLevel
    // makes op_dialog_open raise IllegalFunctionCall.
    int deepest = is_modal_level(current_output_window(rt)) ? current_output_window(rt) : 0;
    for (int level = kFirstModalLevel; level <= kLastModalLevel; ++level) {
        if (window_open(rt, level) && level > deepest) deepest = level;
    }
    return deepest + 1;
}

}  // namespace

void register_user_template(DialogRuntime& rt) {
    DialogTemplate dialog;
    // No position or title here: on_init_dialog moves and names each window from the opening
    // statement.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    dialog.cx = 160;
    dialog.cy = 80;
    rt.platform.user().register_dialog_template(kUserTemplate, dialog);
}

void make_current(DialogRuntime& rt, int window) {
    rt.output_windows.Current = window;
    if (const HWND hwnd = output_window_handle(rt, window)) record_rectangles(rt, hwnd);
}

void op_dialog_open(DialogRuntime& rt) {
    // The order matters. opened_from and Current are set before the main window's CMD_MODAL_DIALOG
    // runs the dialog, so on_init_dialog stores the handle in this level and a later close knows
    // where to return. Running false stops the interpreter until on_init_dialog posts continue.
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    take_opening(rt, 4);
    const int level = next_modal_level(rt);
    if (level > kLastModalLevel) {
        raise_error(rt, errors::IllegalFunctionCall);
        return;
    }
    const int from = current_output_window(rt);
    rt.platform.user().EnableWindow(output_window_handle(rt, from), 0);
    rt.dialogs.opened_from[static_cast<std::size_t>(level)] = from;
    rt.output_windows.Current = level;
    prepare_window(rt, level);
    rt.platform.user().PostMessage(rt.host.MainWindow, WM_COMMAND, CMD_MODAL_DIALOG, 0);
    rt.loop.Running = false;
}

void run_modal_dialog(DialogRuntime& rt) {
    rt.dialogs.EventSource = 0;
    // DialogBox blocks until the dialog ends; the count taken before the call detects a
    // close_all_windows during the wait.
    const std::uint32_t closings = rt.dialogs.closed_all;
    rt.platform.user().DialogBox("User", rt.host.MainWindow, user_procedure(rt));
    // RUN, CHAIN or the end took the dialog away: nothing waits to resume.
    if (closings != rt.dialogs.closed_all || rt.host.Ended) return;
    // After op_dialog_close, this is the window the dialog was opened from.
    rt.screen.BackColor =
        rt.screen.WindowBackColor[static_cast<std::size_t>(current_output_window(rt))];
    post_continue(rt);
}

void op_window_open(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    // The window number is the fifth number, so n = 1 gives index kFirstProgramWindow. A number
    // outside 1 to 5 ends the statement with the title consumed and nothing opened.
    const int n = to_integer(number_argument(rt, 5, 4));
    take_opening(rt, 5);
    if (n < 1 || n > 5) return;
    const int window = n + kFirstProgramWindow - 1;
    WindowManager& user = rt.platform.user();
    if (window_open(rt, window)) {
        const HWND old = output_window_handle(rt, window);
        // An open window with the same number is replaced: its entry is cleared before the old
        // window is destroyed.
        forget_window(rt, window);
        user.DestroyWindow(old);
    }
    const int from = current_output_window(rt);
    // Only a main or modal window becomes the return point, so opening window 2 from window 1
    // keeps the earlier one.
    if (from < kFirstProgramWindow) rt.dialogs.ReturnIndex = from;
    rt.output_windows.Current = window;
    prepare_window(rt, window);
    user.CreateDialog(kUserTemplate, rt.host.MainWindow, user_procedure(rt));
    rt.loop.Running = false;
}

void op_dialog_close(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    const int level = current_output_window(rt);
    // Nothing would resume a program that closed no modal dialog.
    if (!is_modal_level(level) || !window_open(rt, level)) return;
    // The display list goes now; controls and brush go in on_dialog_close. The program stays
    // stopped until run_modal_dialog resumes it once DialogBox returns.
    FreeDisplayList(rt, level);
    rt.platform.user().PostMessage(output_window_handle(rt, level), WM_COMMAND, CMD_DIALOG_CLOSE,
                                   0);
    rt.loop.Running = false;
}

void op_close_window(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const int n = to_integer(number_result(rt));
    if (n < 1 || n > 5) return;
    const int window = n + kFirstProgramWindow - 1;
    if (!window_open(rt, window)) return;
    // lParam 1 closes the window even when it is current. Unlike op_dialog_close, the program
    // keeps running and the return window becomes current at once.
    rt.platform.user().PostMessage(output_window_handle(rt, window), WM_COMMAND, CMD_DIALOG_CLOSE,
                                   1);
    const int back = rt.dialogs.ReturnIndex != kNoReturnIndex ? rt.dialogs.ReturnIndex : 0;
    rt.dialogs.ReturnIndex = kNoReturnIndex;
    make_current(rt, back);
}

void fn_select_window(DialogRuntime& rt) {
    const double n = number_argument(rt, 1, 0);
    double result = -1;
    // The argument is offset by 5: 0 returns to the ReturnIndex window (else the main window), -5
    // gives index 0 and 1 gives index 6. The result is -1 on success, or 0 for an index out of
    // range or not open, which includes non-finite input.
    const int t = std::isfinite(n) ? to_integer(n) + 5 : -1;
    if (t == 5) {
        const int back = rt.dialogs.ReturnIndex != kNoReturnIndex ? rt.dialogs.ReturnIndex : 0;
        rt.dialogs.ReturnIndex = kNoReturnIndex;
        make_current(rt, back);
    } else if (t < 0 || t >= kOutputWindows || !window_open(rt, t)) {
        result = 0;
        make_current(rt, current_output_window(rt));
    } else {
        make_current(rt, t);
    }
    give_number(rt, 1, result);
}

LRESULT on_control_color(DialogRuntime& rt, HWND parent, WPARAM wParam, LPARAM lParam) {
    WindowManager& user = rt.platform.user();
    Gdi& gdi = user.gdi();
    const HDC hdc(static_cast<std::uint32_t>(wParam));
    const auto words = static_cast<std::uint32_t>(lParam);
    // Scrollbars always get black on white with the stock white brush.
    if (HIWORD(words) == CTLCOLOR_SCROLLBAR) {
        gdi.SetBkColor(hdc, RGB(255, 255, 255));
        gdi.SetTextColor(hdc, RGB(0, 0, 0));
        return static_cast<LRESULT>(gdi.GetStockObject(WHITE_BRUSH).value);
    }
    const HWND control = handle_from_word(LOWORD(words));
    const int window = output_window_index(rt, parent);
    const Control* row = control_in(rt, window, user.GetDlgCtrlID(control) - FIRST_CONTROL_ID);
    // Dialogs, message boxes and controls made before any COLOR keep the system's colours.
    if (!row || row->handle != control || row->color == 0) return 0;
    // The row's colour byte holds the background in its low four bits and the text in its high
    // four: 0x1E paints text in Palette[1] on Palette[14].
    const COLORREF back = rt.screen.Palette[row->color & 0x0F];
    gdi.SetBkColor(hdc, back);
    gdi.SetTextColor(hdc, rt.screen.Palette[row->color >> 4]);
    // Each new brush replaces the window's last one, so only the latest brush per window stays
    // alive.
    free_brush(rt, window);
    const HBRUSH brush = gdi.CreateSolidBrush(back);
    rt.dialogs.brushes[static_cast<std::size_t>(window)] = brush;
    gdi.UnrealizeObject(brush);
    gdi.SetBrushOrg(hdc, 0, 0);
    return static_cast<LRESULT>(brush.value);
}

void close_all_windows(DialogRuntime& rt) {
    WindowManager& user = rt.platform.user();
    // The bump tells a run_modal_dialog still inside DialogBox not to resume the program.
    ++rt.dialogs.closed_all;
    rt.loop.DialogWaitState = 0;
    for (int window = kOutputWindows - 1; window >= 0; --window) {
        // Index 0, the main window, loses its controls and brush but keeps its handle and is not
        // destroyed. Other windows are destroyed only if still open, after their entry is cleared.
        const bool open = window > 0 && window_open(rt, window);
        const HWND hwnd = output_window_handle(rt, window);
        destroy_window_controls(rt, window);
        free_brush(rt, window);
        if (window == 0) continue;
        rt.output_windows.Handles[static_cast<std::size_t>(window)] = HWND{};
        if (open) user.DestroyWindow(hwnd);
    }
    if (rt.host.MainWindow) user.EnableWindow(rt.host.MainWindow, 1);
    rt.output_windows.Current = 0;
    rt.dialogs.ReturnIndex = kNoReturnIndex;
    rt.dialogs.EventSource = 0;
}

}  // namespace kova
