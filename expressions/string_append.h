// A string variable's own growth, S = S + part, joined where S lies in the StringPool.
#pragma once

#include <cstdint>

namespace kova {

struct ExpressionRuntime;

// OP_LET of S = S + part, decoded with the part's own steps from `part` on,
// S being the string variable at `variable`: leaves S, the stacks, the ProgramCounter and
// any error as the statement's handler would, copying only the part's bytes while S's
// room in the pool takes them. Returns the terminator's offset, or -1, with nothing done,
// when the statement must run through its handler.
std::int64_t let_appended(ExpressionRuntime& rt, std::uint16_t variable, std::uint32_t part);

}  // namespace kova
