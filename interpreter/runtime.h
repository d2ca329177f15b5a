// The interpreter's whole state: one object made of the state of each subsystem.
// A test builds a fresh one; nothing else in kova holds mutable state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devices/print_file.h"
#include "dialogs/menu_state.h"
#include "expressions/evaluator_state.h"
#include "expressions/function_state.h"
#include "expressions/string_storage.h"
#include "host/mouse_state.h"
#include "interpreter/code_block.h"
#include "interpreter/event_state.h"
#include "interpreter/gosub_stack.h"
#include "platform/platform.h"
#include "screen/display_list.h"
#include "screen/keyboard_input.h"
#include "screen/text_screen.h"

namespace kova {

// The loaded program and the command line it came with.
struct ProgramState {
    std::string ProgramFileName;  // the command line, then the name of the image file
    std::string ArgumentString;
    CodeBlock Code;
    std::vector<std::uint8_t> VariableBlock;
    std::uint16_t DataStart = 0;
    std::uint16_t DataPointer = 0;
    bool FirstLoadDone = false;
    std::uint16_t KeptVariableBytes = 0;  // set by CHAIN with kept variables
    std::string QuitCaption;
};

// How this executable was started: plain, or bound with an image behind it.
struct BindingState {
    bool Bound = false;             // the BoundMarker
    std::string OwnExecutableName;  // where the bound image lies
    std::uint64_t BoundImageOffset = 0;
};

struct RunLoopState {
    std::uint32_t ProgramCounter = 0;
    bool Running = false;
    std::uint16_t SliceCount = 0;
    std::uint16_t TimeSlice = 10;
    bool NeverYield = false;
    bool SliceTimerArmed = false;
    std::uint16_t NextStatementOffset = 0;
    std::uint16_t CurrentLine = 0;
    bool PixelUnits = false;  // control sizes in pixels rather than character cells
};

struct ErrorState {
    std::int16_t ErrorCode = 0;
    std::string ErrorText;  // kept whole: texts with file names exceed the old 29 characters
    std::uint16_t ErrorHandlerAddress = 0;
    bool InErrorHandler = false;
    std::uint16_t RetryPoint = 0;
};

// How kova itself ends.
enum class ExitStatus : int { Normal = 0, RuntimeError = 1, LoadFailed = 2 };

struct HostState {
    platform::HWND MainWindow;
    // Recorded at every move and resize, in screen coordinates and client size.
    platform::RECT WindowRect;
    platform::RECT ClientRect;
    bool CleanedUp = false;  // a second WM_DESTROY finds nothing left to release
    ExitStatus Exit = ExitStatus::Normal;
    bool EndAtOnce = false;  // a load failure ends the process without the clean-up
    // The program has ended: a statement still finishing (one that called a user
    // function, say) reports nothing more.
    bool Ended = false;
};

struct Runtime {
    explicit Runtime(platform::Platform& host_platform) : platform(host_platform) {}

    platform::Platform& platform;
    ProgramState program;
    BindingState binding;
    RunLoopState loop;
    ErrorState errors;
    GosubStack gosub;
    EventState events;
    MenuState menus;
    KeyboardInputState keyboard;
    MouseState mouse;
    DisplayListState display_lists;
    EvaluatorState evaluator;
    StringStorage strings;
    FunctionState functions;
    PrintFile print_file;
    TextScreenState screen;
    HostState host;
};

}  // namespace kova
