/*
 * Turns control notifications into values the program can read, and runs the dialog wait.
 * on_control_notification drops notifications while rt.dialogs is muted or when the slot's handle
 * differs from the one in the message. It passes the rest to while_waiting when DialogWaitState is
 * 1, or to while_running otherwise. While waiting, a notification records control.value, and
 * raise_event sets state 2, names the control in EventSource and posts a continue. op_dialog_wait
 * is the other half: state 0 parks the loop on the statement, and a later resume ends the wait and
 * copies each control's value into its variable; fn_dialog_event reads and clears EventSource.
 */
#include "dialogs/control_events.h"

#include "core/commands.h"
#include "dialogs/control_table.h"
#include "dialogs/dialog_runtime.h"
#include "dialogs/handlers.h"
#include "expressions/function_arguments.h"
#include "interpreter/run_loop.h"
#include "platform/user/control_support.h"

namespace kova {

using namespace platform;

namespace {

// The box's 0-based index plus 1, so the first item is 1 and no selection (LB_ERR, -1) gives 0.
std::int16_t selection_of(DialogRuntime& rt, const Control& control, UINT get_selection) {
    return static_cast<std::int16_t>(
        rt.platform.user().SendMessage(control.handle, get_selection, 0, 0) + 1);
}

// Any nonzero check state, indeterminate included, reads as 1.
std::int16_t check_of(DialogRuntime& rt, const Control& control) {
    return static_cast<std::int16_t>(
        rt.platform.user().SendMessage(control.handle, BM_GETCHECK, 0, 0) != 0);
}

// Flips the stored value instead of reading the button, then pushes the new state to it, so each
// click alternates 0 and 1.
void toggle_radio(DialogRuntime& rt, Control& control) {
    control.value = control.value != 0 ? 0 : 1;
    rt.platform.user().SendMessage(control.handle, BM_SETCHECK, static_cast<WPARAM>(control.value),
                                   0);
}

void raise_event(DialogRuntime& rt, int index) {
    // State 2 lets the next run of op_dialog_wait finish instead of waiting on.
    rt.loop.DialogWaitState = 2;
    rt.dialogs.EventSource = static_cast<std::int16_t>(index);
    post_continue(rt);
}

void list_notification(DialogRuntime& rt, Control& control, int index, WPARAM code) {
    const std::int16_t selected = selection_of(rt, control, LB_GETCURSEL);
    switch (code) {
        case LBN_SELCHANGE:
            // A new selection goes straight into the variable without an event; only a double
            // click or focus ends a wait.
            control.value = selected;
            store_control_variable(rt, control, selected);
            break;
        case LBN_DBLCLK:
            control.value = selected;
            raise_event(rt, index);
            break;
        case LBN_SETFOCUS:
            // Focus is recorded as a negative selection: item 3 gives -3, while item 1 and no
            // selection both give -1.
            control.value = static_cast<std::int16_t>(selected > 0 ? -selected : -1);
            raise_event(rt, index);
            break;
        default:
            control.value = selected;
            break;
    }
}

void while_waiting(DialogRuntime& rt, Control& control, int index, WPARAM code) {
    switch (control.kind) {
        case KIND_BUTTON:
            control.value = 1;
            raise_event(rt, index);
            break;
        case KIND_CHECK:
            control.value = check_of(rt, control);
            raise_event(rt, index);
            break;
        case KIND_RADIO:
            toggle_radio(rt, control);
            raise_event(rt, index);
            break;
        case KIND_EDIT:
            // Edits raise an event only on focus or a change of text; other codes are ignored.
            if (code == EN_SETFOCUS || code == EN_CHANGE) {
                control.value = 1;
                raise_event(rt, index);
            }
            break;
        case KIND_COMBO:
            control.value = selection_of(rt, control, CB_GETCURSEL);
            raise_event(rt, index);
            break;
        case KIND_LIST:
            list_notification(rt, control, index, code);
            break;
        default:
            break;
    }
}

// What the user does while the program runs on is kept for the next wait; the main
// window's controls also report at once through their variables.
void while_running(DialogRuntime& rt, int window, Control& control, int index, WPARAM code) {
    // Checks and list selections follow the control even while the program runs, so the next wait
    // copies the current state.
    if (control.kind == KIND_CHECK) control.value = check_of(rt, control);
    if (control.kind == KIND_LIST && code == LBN_SELCHANGE) {
        list_notification(rt, control, index, code);
    }
    // Controls of other windows stop here; window 0 also names the source and writes variables at
    // once.
    if (window != 0) return;
    rt.dialogs.EventSource = static_cast<std::int16_t>(index);
    switch (control.kind) {
        case KIND_BUTTON:
            store_control_variable(rt, control, 1);
            break;
        case KIND_CHECK:
            store_control_variable(rt, control, control.value);
            break;
        case KIND_RADIO:
            toggle_radio(rt, control);
            store_control_variable(rt, control, control.value);
            break;
        case KIND_EDIT:
            control.value = 1;
            // State 2 makes the next op_dialog_wait finish as soon as it runs.
            rt.loop.DialogWaitState = 2;
            break;
        default:
            break;
    }
}

}  // namespace

void on_control_notification(DialogRuntime& rt, int window, WPARAM id, LPARAM lParam) {
    // The low word of lParam carries the control's handle and the high word the notification code.
    const auto words = static_cast<std::uint32_t>(lParam);
    // Control ids are indexes offset by FIRST_CONTROL_ID; control_in may give null for an index it
    // lacks.
    Control* control = control_in(rt, window, static_cast<int>(id - FIRST_CONTROL_ID));
    // A control that is gone, or one the program did not make, has nothing to say.
    if (rt.dialogs.muted || !control || !control->handle ||
        control->handle != handle_from_word(LOWORD(words))) {
        return;
    }
    const int index = static_cast<int>(id - FIRST_CONTROL_ID);
    const auto code = static_cast<WPARAM>(HIWORD(words));
    // The code is kept for the program whether or not a wait is in progress.
    rt.dialogs.NotificationCode = static_cast<std::uint16_t>(code);
    // Both 0 and 2 count as running: only state 1 is a wait.
    if (rt.loop.DialogWaitState == 1) {
        while_waiting(rt, *control, index, code);
    } else {
        while_running(rt, window, *control, index, code);
    }
}

void op_dialog_wait(DialogRuntime& rt) {
    RunLoopState& loop = rt.loop;
    if (loop.DialogWaitState == 0) {
        // Stays on this statement: the event resumes the loop here.
        rt.dialogs.EventSource = 0;
        loop.DialogWaitState = 1;
        loop.Running = false;
        return;
    }
    // A resume that no event, OK, Cancel or Close asked for (a slice's timer) waits on.
    if (loop.DialogWaitState == 1 && rt.dialogs.EventSource == 0) {
        loop.Running = false;
        return;
    }
    // Reached with state 2 after an event, or with state 1 once a source has been named; either
    // way the statement ends and the counter moves on.
    loop.DialogWaitState = 0;
    ++loop.ProgramCounter;
    // The copy covers the current output window, which need not be the window that raised the
    // event.
    const int window = current_output_window(rt);
    for (int index = 1; index <= kCopiedControls; ++index) {
        Control& control = *control_in(rt, window, index);
        if (!control.handle) continue;
        switch (control.kind) {
            case KIND_BUTTON:
                // A button stores 1 only if pressed since the last wait, then clears; lists and
                // combos store only a nonzero value, so an untouched box leaves its variable
                // alone.
                if (control.value != 0) store_control_variable(rt, control, 1);
                control.value = 0;
                break;
            case KIND_CHECK:
            case KIND_RADIO:
                store_control_variable(rt, control, control.value);
                break;
            case KIND_EDIT:
                // Edits are only cleared here; their value stores nothing.
                control.value = 0;
                break;
            case KIND_LIST:
            case KIND_COMBO:
                if (control.value != 0) store_control_variable(rt, control, control.value);
                control.value = 0;
                break;
            default:
                break;
        }
    }
}

void fn_dialog_event(DialogRuntime& rt) {
    // Returns the source and resets it, so a second read gives 0 until another event.
    give_number(rt, 0, std::exchange(rt.dialogs.EventSource, 0));
}

}  // namespace kova
