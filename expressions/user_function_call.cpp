#include "expressions/user_function_call.h"

#include <optional>
#include <utility>

#include "core/commands.h"
#include "core/errors.h"
#include "expressions/expression_runtime.h"

namespace kova {
namespace {

enum ResultKind : std::uint8_t { STRING_RESULT = 1 };

// The depth counter is eight bits wide.
constexpr std::uint8_t kDeepestCall = 255;

// The stack tops and the dialog of one call in progress.
struct CallFrame {
    std::uint16_t value_top;
    std::uint16_t string_top;
    platform::HWND dialog;
};

CallFrame current_frame(const EvaluatorState& ev) {
    return {ev.SavedValueTop, ev.SavedStringTop, ev.FunctionDialog};
}

void restore_frame(EvaluatorState& ev, const CallFrame& frame) {
    ev.SavedValueTop = frame.value_top;
    ev.SavedStringTop = frame.string_top;
    ev.FunctionDialog = frame.dialog;
}

// The body's parameter bindings have taken the arguments off the saved tops, so the
// result, on top of them, stands where the first argument stood.
void place_result(EvaluatorState& ev, std::uint8_t kind) {
    const bool string_result = kind == STRING_RESULT;
    ev.ValueStack.set_top_index(ev.SavedValueTop + (string_result ? 0 : 1));
    ev.StringStack.set_top_index(ev.SavedStringTop + (string_result ? 1 : 0));
    ev.ContextFlag = string_result ? 0 : 1;
}

int open_function_dialog(ExpressionRuntime& rt, std::optional<std::uint16_t> body) {
    return rt.platform.user().DialogBox(
        "AboutBox", rt.host.MainWindow,
        [&rt, body](platform::HWND dialog, platform::UINT msg, platform::WPARAM, platform::LPARAM) {
            return ABOUT(rt, body, dialog, msg);
        });
}

// Whether the FunctionDialog would change nothing but where the body starts: its loop would
// take the body's start first, as no message waits, and disabling and enabling the main
// window again changes nothing while it is active and enabled, without the focus of its
// own or an open menu.
bool dialog_changes_nothing(ExpressionRuntime& rt) {
    platform::WindowManager& user = rt.platform.user();
    const platform::HWND main = rt.host.MainWindow;
    return user.GetActiveWindow() == main && user.GetFocus() != main && !user.menu_open() &&
           user.IsWindowEnabled(main) && user.nothing_waits();
}

// Runs the body to its return; 1 when it returned, as DialogBox gives. The dialog is opened
// only where its loop must serve messages: from the start when the call finds any, or once
// the body has yielded or waits, or has returned behind posted messages.
int run_body(ExpressionRuntime& rt, std::uint16_t body) {
    if (!dialog_changes_nothing(rt)) return open_function_dialog(rt, body);
    EvaluatorState& ev = rt.evaluator;
    platform::WindowManager& user = rt.platform.user();
    ev.FunctionDialog = {};
    ev.DirectBody = BodyEnd::Running;
    // The command the dialog would post, taken at once, as the main window takes it.
    rt.dispatch.continue_at(rt, body);
    if (ev.DirectBody != BodyEnd::Returned) return open_function_dialog(rt, std::nullopt);
    ev.DirectBody = BodyEnd::Running;
    // What the dialog's end does, for a body that disabled or left the main window.
    if (!user.IsWindowEnabled(rt.host.MainWindow)) user.EnableWindow(rt.host.MainWindow, 1);
    user.SetActiveWindow(rt.host.MainWindow);
    return 1;
}

}  // namespace

platform::BOOL ABOUT(ExpressionRuntime& rt, std::optional<std::uint16_t> body,
                     platform::HWND dialog, platform::UINT msg) {
    platform::WindowManager& user = rt.platform.user();
    switch (msg) {
        case platform::WM_INITDIALOG:
            rt.evaluator.FunctionDialog = dialog;
            // The program's window keeps taking input while the function runs.
            user.EnableWindow(rt.host.MainWindow, 1);
            if (body) {
                user.PostMessage(rt.host.MainWindow, platform::WM_COMMAND, CMD_CONTINUE, *body);
            } else if (std::exchange(rt.evaluator.DirectBody, BodyEnd::Running) ==
                       BodyEnd::BehindMessages) {
                // The return's close, behind the messages that came before it.
                user.PostMessage(dialog, platform::WM_CLOSE, 0, 0);
            }
            return 1;
        case platform::WM_CLOSE:
            user.EndDialog(dialog, 1);
            return 1;
        default:
            return 0;
    }
}

void call_user_function(ExpressionRuntime& rt, std::uint32_t element) {
    EvaluatorState& ev = rt.evaluator;
    const CodeBlock& code = rt.program.Code;
    const std::uint8_t kind = code.byte(element + 2);
    const std::uint16_t body = code.word(element + 4);
    if (ev.NestedRunDepth == kDeepestCall) {
        raise_error(rt, errors::ExpressionTooComplex);
        return;
    }
    const CallFrame caller = current_frame(ev);
    ++ev.NestedRunDepth;
    ev.SavedValueTop = ev.ValueStack.top_index();
    ev.SavedStringTop = ev.StringStack.top_index();
    const int ended = run_body(rt, body);
    place_result(ev, kind);
    restore_frame(ev, caller);
    --ev.NestedRunDepth;
    // Only the function's return ends the dialog with 1; otherwise the program has ended
    // while the function ran, and the caller's loop must not go on.
    if (ended != 1) return;
    rt.loop.Running = true;
    // The caller's loop goes on now: a resume armed by the body's last slice is void.
    if (rt.loop.SliceTimerArmed) {
        rt.loop.SliceTimerArmed = false;
        rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_RESUME);
    }
}

}  // namespace kova
