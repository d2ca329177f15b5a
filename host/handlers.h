// The statement and function-code handlers of the host, named by the opcode and
// function lists.
#pragma once

namespace kova {

struct HostRuntime;

// Control flow.
void op_run(HostRuntime& rt);
void op_chain_common(HostRuntime& rt);

// The mouse.
void fn_mouse_x(HostRuntime& rt);
void fn_mouse_y(HostRuntime& rt);
void fn_mouse_click(HostRuntime& rt);
void fn_mouse_button(HostRuntime& rt);

}  // namespace kova
