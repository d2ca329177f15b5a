// RUN and CHAIN: restart the program, or unload it and load another.
#include <algorithm>
#include <string>

#include "core/commands.h"
#include "core/errors.h"
#include "devices/files.h"
#include "dialogs/menu_handlers.h"
#include "dialogs/program_windows.h"
#include "expressions/evaluator.h"
#include "host/host_runtime.h"
#include "screen/fonts.h"

namespace kova {
namespace {

enum class KeepVariables { No, Yes };

// Closes every numbered file; false with the disk error raised when data was lost.
bool close_files(HostRuntime& rt) {
    const std::string failed = close_all(rt);
    if (failed.empty()) return true;
    raise_error(rt, errors::DiskFull.code,
                std::string(errors::DiskFull.text) + " writing " + failed);
    return false;
}

std::string take_file_name(HostRuntime& rt) {
    evaluate_operand(rt);
    StringTemporary name = take_string_result(rt);
    const auto bytes = name.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Releases what the running program holds and asks the main window for a new load.
void unload_and_reload(HostRuntime& rt, KeepVariables keep) {
    // Bound edits give their text back first: CHAIN passes it on.
    close_all_windows(rt);
    unload_menus(rt);
    // Fonts and the DisplayList are released here too once they exist.
    rt.print_file.close();
    rt.program.Code = CodeBlock();
    if (keep == KeepVariables::No) rt.program.VariableBlock.clear();
    rt.loop.ProgramCounter = 0;
    if (rt.events.TimerEnabled) rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_EVENT);
    rt.events.TimerEnabled = false;
    rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_CREATE, 0, 0);
}

}  // namespace

void op_run(HostRuntime& rt) {
    RunLoopState& loop = rt.loop;
    rt.program.KeptVariableBytes = 0;
    ++loop.ProgramCounter;
    if (rt.program.Code.byte(loop.ProgramCounter) == 0) {
        // Without a file: the same program from its start, variables as they are.
        if (close_files(rt)) loop.ProgramCounter = 0;
        return;
    }
    const std::string name = take_file_name(rt);
    if (!close_files(rt)) return;
    rt.program.ProgramFileName = name;
    loop.Running = false;
    // The fonts are made afresh from the selection, which the next program keeps.
    select_fonts(rt, rt.fonts.Selection);
    unload_and_reload(rt, KeepVariables::No);
}

void op_chain_common(HostRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ++loop.ProgramCounter;
    const std::string name = take_file_name(rt);
    const std::uint16_t kept = rt.program.Code.word(loop.ProgramCounter);
    loop.ProgramCounter += 2;
    if (!close_files(rt)) return;
    rt.program.ProgramFileName = name;
    rt.program.KeptVariableBytes = kept;
    std::vector<std::uint8_t>& variables = rt.program.VariableBlock;
    if (kept < variables.size()) std::fill(variables.begin() + kept, variables.end(), 0);
    loop.Running = false;
    unload_and_reload(rt, KeepVariables::Yes);
}

}  // namespace kova
