// Events enter their handler as if a GOSUB had run where the program was interrupted.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace kova {

struct InterpreterRuntime;

// Pushes a return offset on the GosubStack; a full stack raises "Out of memory" and
// nothing is written.
bool push_return(InterpreterRuntime& rt, std::uint32_t offset);

// Pushes the ProgramCounter and jumps to the handler; a full GosubStack raises
// "Out of memory" and delivers nothing.
bool deliver_event(InterpreterRuntime& rt, std::uint16_t handler);

// A timer interval: the low 16 bits of the milliseconds, as the timer takes them.
platform::UINT timer_milliseconds(double seconds);

// WM_COMMAND with a menu item's command id.
void on_menu_command(InterpreterRuntime& rt, platform::WPARAM id);
// WM_TIMER of the ON TIMER timer.
void on_event_timer(InterpreterRuntime& rt);
// WM_TIMER of the SLEEP timer.
void on_sleep_timer(InterpreterRuntime& rt);

}  // namespace kova
