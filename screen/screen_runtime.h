// The state of the screen: text, keyboard input, the mouse and the display lists.
#pragma once

#include "interpreter/interpreter_runtime.h"
#include "screen/display_list.h"
#include "screen/drawing.h"
#include "screen/fonts.h"
#include "screen/keyboard_input.h"
#include "screen/mouse_state.h"
#include "screen/output_window.h"
#include "screen/text_screen.h"
#include "screen/window_repaint.h"

namespace kova {

struct ScreenRuntime : InterpreterRuntime {
    using InterpreterRuntime::InterpreterRuntime;

    KeyboardInputState keyboard;
    MouseState mouse;
    DisplayListState display_lists;
    OutputWindowState output_windows;
    FontState fonts;
    GraphicsState graphics;
    TextScreenState screen;
    PaintHooks paint_hooks;
};

}  // namespace kova
