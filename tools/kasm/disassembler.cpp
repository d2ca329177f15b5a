#include "tools/kasm/kasm.h"

namespace kasm {

std::string disassemble(const std::vector<std::uint8_t>&) { return {}; }

}  // namespace kasm
