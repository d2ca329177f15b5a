// The basics every layer of the interpreter shares: the loaded program, the run loop's
// registers, the error state and the main window. Each layer adds its own state on top
// of these; the runtime object at the top composes them all.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_block.h"
#include "platform/platform.h"

namespace kova {

struct CoreRuntime;

// Entered with the ProgramCounter on the opcode byte; leaves it on the next byte to run.
using OpcodeHandler = void (*)(CoreRuntime&);
// Takes its arguments from the stack tops and leaves its result there.
using FunctionHandler = void (*)(CoreRuntime&);
// What the main window does with CMD_CONTINUE and its start.
using ContinueHandler = void (*)(CoreRuntime&, platform::LPARAM start);

// The handlers of all 256 opcodes and function codes, from the lists at the top.
// An opcode without a handler is an unknown instruction; a function code without one
// (nullptr) does nothing.
struct DispatchTables {
    const OpcodeHandler* opcodes = nullptr;
    const FunctionHandler* functions = nullptr;
    const std::string_view* opcode_names = nullptr;  // for traces; "unknown" without a row
    // For a user function's call, which runs its body at once where the main window's
    // procedure would be sent the command.
    ContinueHandler continue_at = nullptr;
};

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

// What a run that must end may spend before its program is ended: statements, and wall
// time, since a few statements can draw for long.
struct RunBudget {
    std::uint64_t Statements = 0;
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();

    bool spent() const { return std::chrono::steady_clock::now() >= Deadline; }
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
    bool PixelUnits = false;       // control sizes in pixels rather than character cells
    bool InputPending = false;     // keyboard input from OP_INPUT until Enter: no yield
    std::uint16_t ModalWaits = 0;  // boxes and dialogs a statement waits on now
    std::vector<platform::LPARAM> HeldContinues;  // CMD_CONTINUE starts held meanwhile
    // 0: no dialog wait; 1: waiting in OP_DIALOG_WAIT; 2: an event came.
    std::int16_t DialogWaitState = 0;
    std::FILE* Trace = nullptr;       // --trace: every statement is written here
    std::optional<RunBudget> Budget;  // for runs that must end (fuzzing)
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
    // Requests from outside to end (signals) so far, and whether kova is asking about one.
    int EndRequests = 0;
    bool AskingToEnd = false;
};

struct CoreRuntime {
    CoreRuntime(platform::Platform& host_platform, DispatchTables tables)
        : platform(host_platform), dispatch(tables) {}
    CoreRuntime(const CoreRuntime&) = delete;
    CoreRuntime& operator=(const CoreRuntime&) = delete;

    platform::Platform& platform;
    DispatchTables dispatch;
    ProgramState program;
    BindingState binding;
    RunLoopState loop;
    ErrorState errors;
    HostState host;
};

}  // namespace kova
