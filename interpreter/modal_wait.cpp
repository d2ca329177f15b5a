/*
 * Counts nested modal waits in ModalWaits. The outermost wait kills the ON TIMER timer when it is
 * enabled. When that wait closes, the timer is re-armed with the current interval, and each
 * CMD_CONTINUE held in the meantime is posted in order. on_continue holds a start while any wait
 * lasts.
 */
#include "interpreter/modal_wait.h"

#include <utility>

#include "core/commands.h"
#include "interpreter/event_delivery.h"
#include "interpreter/interpreter_runtime.h"
#include "interpreter/run_loop.h"

namespace kova {

ModalWait::ModalWait(InterpreterRuntime& rt) : rt_(rt) {
    if (rt.loop.ModalWaits++ == 0 && rt.events.TimerEnabled) {
        rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_EVENT);
    }
}

ModalWait::~ModalWait() {
    if (--rt_.loop.ModalWaits != 0) return;
    if (rt_.events.TimerEnabled) {
        rt_.platform.user().SetTimer(rt_.host.MainWindow, TIMER_EVENT,
                                     timer_milliseconds(rt_.events.TimerInterval));
    }
    // std::exchange empties HeldContinues before the posts, so the list is left clear for the next
    // wait.
    for (const platform::LPARAM start : std::exchange(rt_.loop.HeldContinues, {})) {
        post_continue(rt_, start);
    }
}

void on_continue(InterpreterRuntime& rt, platform::LPARAM start) {
    if (rt.loop.ModalWaits != 0) {
        rt.loop.HeldContinues.push_back(start);
    } else {
        run_loop(rt, start);
    }
}

}  // namespace kova
