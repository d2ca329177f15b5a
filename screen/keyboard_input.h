// INPUT from the keyboard: the line typed into the text screen with its blinking cursor,
// and the last key typed while no input waits, for INKEY$.
#pragma once

#include <cstdint>
#include <string>

#include "expressions/variable_reference.h"
#include "platform/types.h"

namespace kova {

struct ScreenRuntime;

// The characters a typed line holds; more are refused with a beep.
inline constexpr std::size_t kInputLineSize = 255;

struct KeyboardInputState {
    std::string InputLine;  // OEM characters typed so far
    VariableTarget InputTarget;
    bool BlinkPhase = false;           // the next tick draws the cursor block
    std::uint8_t LastKey = 0;          // typed while no input was pending; 0 = none
    bool ScriptedKeyOnItsWay = false;  // a key of --keys is queued and not yet received
};

// WM_CHAR of the main window.
void on_char(ScreenRuntime& rt, platform::WPARAM c);
// TIMER_RESUME while an input is pending: the cursor blinks.
void on_input_cursor_timer(ScreenRuntime& rt);
// The program waits for a key or polls for one: types the next key of the script
// (--keys), unless one is still on its way.
void ask_for_scripted_key(ScreenRuntime& rt);

}  // namespace kova
