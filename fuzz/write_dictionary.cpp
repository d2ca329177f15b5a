// Writes the fuzzer's dictionary from the lists: every opcode, every function code behind
// its element class, every operator byte and the element headers of expression code.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "expressions/expression_code.h"
#include "expressions/operator_list.h"
#include "runtime/function_list.h"
#include "runtime/opcode_list.h"

namespace {

void entry(std::string_view name, std::initializer_list<std::uint8_t> bytes) {
    std::printf("%.*s=\"", static_cast<int>(name.size()), name.data());
    for (const std::uint8_t byte : bytes)
        std::printf("\\x%02X", byte);
    std::printf("\"\n");
}

}  // namespace

int main() {
    using namespace kova;
    std::printf("# Bytes that mean something in a ProgramImage, from kova's lists.\n");
    for (const OpcodeInfo& info : kOpcodes)
        entry(info.name, {info.number});
    for (const FunctionInfo& info : kFunctions)
        entry(info.name, {ELEMENT_FUNCTION, info.code});
    for (const OperatorInfo& info : kOperators) {
        char name[16];
        std::snprintf(name, sizeof name, "operator_%02X", info.byte);
        entry(name, {info.byte});
    }
    for (std::uint8_t subtype = 1; subtype <= SUBTYPE_USER_FUNCTION; ++subtype) {
        char name[16];
        std::snprintf(name, sizeof name, "variable_%u", subtype);
        entry(name, {ELEMENT_VARIABLE, subtype});
    }
    entry("literal", {ELEMENT_LITERAL});
    entry("end_of_expression", {ELEMENT_END});
    return 0;
}
