/*
 * Builds the opcode, opcode-name and function dispatch tables once, during static initialisation,
 * from kOpcodes and kFunctions. Each Runtime hands these tables to HostRuntime, together with the
 * continue hook. Opcode slots that no entry fills dispatch to op_unknown and are named "unknown";
 * function slots that no entry fills stay value-initialised.
 */
#include "runtime/runtime.h"

#include <array>

#include "interpreter/modal_wait.h"
#include "runtime/function_list.h"
#include "runtime/opcode_list.h"

namespace kova {
namespace {

// 0, 255 and every number without a handler are unknown instructions.
std::array<OpcodeHandler, 256> make_opcode_table() {
    std::array<OpcodeHandler, 256> table{};
    // Every slot is filled first, so the list entries that follow overwrite only their own
    // numbers.
    table.fill(call<op_unknown>);
    for (const OpcodeInfo& info : kOpcodes) {
        // An entry without a handler keeps op_unknown in its slot, but make_opcode_names still
        // gives that slot the entry's name.
        if (info.handler) table[info.number] = info.handler;
    }
    return table;
}

std::array<FunctionHandler, 256> make_function_table() {
    std::array<FunctionHandler, 256> table{};
    // If two entries share a code, the later one replaces the earlier one.
    for (const FunctionInfo& info : kFunctions)
        table[info.code] = info.handler;
    return table;
}

std::array<std::string_view, 256> make_opcode_names() {
    std::array<std::string_view, 256> names{};
    names.fill("unknown");
    for (const OpcodeInfo& info : kOpcodes)
        names[info.number] = info.name;
    return names;
}

const std::array<OpcodeHandler, 256> kOpcodeTable = make_opcode_table();
const std::array<std::string_view, 256> kOpcodeNames = make_opcode_names();
const std::array<FunctionHandler, 256> kFunctionTable = make_function_table();

// This is the hook the host layer calls to resume at `start`. The downcast holds because every
// CoreRuntime made here is a Runtime.
void continue_at(CoreRuntime& rt, platform::LPARAM start) {
    on_continue(static_cast<Runtime&>(rt), start);
}

}  // namespace

Runtime::Runtime(platform::Platform& host_platform)
    : HostRuntime(host_platform, DispatchTables{kOpcodeTable.data(), kFunctionTable.data(),
                                                kOpcodeNames.data(), continue_at}) {}

}  // namespace kova
