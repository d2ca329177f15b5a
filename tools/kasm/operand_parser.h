// Reads the operands of one instruction, expressions and DATA items from tokens and emits
// their bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/kasm/code_builder.h"
#include "tools/kasm/layout.h"
#include "tools/kasm/lexer.h"

namespace kasm {

// A variable (no dims) or an array (dims present) of the VariableBlock.
struct Reference {
    std::uint8_t type = 0;
    std::uint16_t offset = 0;
    std::optional<std::vector<std::uint16_t>> dims;
};

// Names given by .var and .array.
struct Symbols {
    std::map<std::string, Reference> variables;
    std::map<std::string, Reference> arrays;
};

// Words with a meaning of their own; .var and .array cannot take them.
bool is_reserved_word(const std::string& word);

class OperandParser {
  public:
    OperandParser(TokenCursor& tokens, CodeBuilder& code, const Symbols& symbols, int line)
        : tokens_(tokens), code_(code), symbols_(symbols), line_(line) {}

    void operands(const OperandList& layout);
    // "[elements]" and the terminating 0.
    void expression();
    // Elements up to a ',' or the end of the line, and the terminating 0; false when empty.
    bool data_item();

    Target target();
    std::uint8_t byte_number();
    std::uint16_t word_number();

  private:
    void operand(const Operand& operand);
    void groups(const Operand& operand);
    void choice(const Operand& operand);
    void variable_reference();
    bool element();
    void literal(const Token& number);
    void word_element(const Token& word);
    bool at_instruction_end() const;

    std::optional<Reference> reference();
    void array_words(const Reference& array);
    std::int64_t integer(std::int64_t min, std::int64_t max);
    std::int64_t parenthesized_integer(std::int64_t min, std::int64_t max);

    TokenCursor& tokens_;
    CodeBuilder& code_;
    const Symbols& symbols_;
    int line_;
};

}  // namespace kasm
