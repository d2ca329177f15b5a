#include "tools/kasm/kasm.h"

namespace kasm {

AssembleResult assemble(std::string_view) { return {{}, {{0, "not built yet"}}}; }

}  // namespace kasm
