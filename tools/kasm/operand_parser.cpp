/*
 * Turns the tokens of one instruction's operands, expressions and DATA items into bytes through a
 * CodeBuilder. operands walks an OperandList layout, and the kind of each Operand decides what is
 * read: byte or word numbers checked against their range, jump targets handed to the builder as
 * references, bracketed expressions read element by element up to a 0 byte, and variables or
 * arrays written as type, offset and dimension words. Names declared with .var and .array in
 * Symbols are tried before the written int@0 form. Any token that does not fit throws SyntaxError.
 */
#include "tools/kasm/operand_parser.h"

#include <array>
#include <bit>
#include <charconv>
#include <limits>

#include "expressions/expression_code.h"
#include "expressions/variable_block.h"
#include "tools/kasm/names.h"

namespace kasm {
namespace {

// Together with the type names and the FN_ and OP_ prefixes, these make up the reserved words.
constexpr std::array<std::string_view, 7> kKeywords = {"type", "call", "fn",  "op",
                                                       "neg",  "pad",  "DATA"};

// from_chars must use up the whole token text, so trailing characters or a value outside the
// type's range throw instead of giving a partial value.
template <typename Value>
Value parse_float(const Token& number) {
    Value value{};
    const char* end = number.text.data() + number.text.size();
    const auto [stop, error] = std::from_chars(number.text.data(), end, value);
    if (error != std::errc() || stop != end) {
        throw SyntaxError("malformed or out of range number \"" + number.text + "\"");
    }
    return value;
}

// A null token means the line ran out, which error messages report as its end.
std::string describe(const Token* token) {
    return token ? "\"" + token->text + "\"" : "the end of the line";
}

}  // namespace

bool is_reserved_word(const std::string& word) {
    for (std::string_view keyword : kKeywords) {
        if (keyword == word) return true;
    }
    // Type names are reserved because reference() looks up .var names first, so a .var named "int"
    // would hide the int@0 form.
    return type_code(word) || word.starts_with("FN_") || word.starts_with("OP_");
}

void OperandParser::operands(const OperandList& layout) {
    for (const Operand& each : layout)
        operand(each);
}

void OperandParser::operand(const Operand& operand) {
    using Kind = Operand::Kind;
    switch (operand.kind) {
        case Kind::kByte:
            code_.byte(byte_number());
            break;
        case Kind::kWord:
            code_.word(word_number());
            break;
        case Kind::kJump:
            code_.reference(target(), line_);
            break;
        case Kind::kExpression:
            expression();
            break;
        case Kind::kTyped: {
            const std::optional<Reference> typed = reference();
            // Unlike kVariable, this form does not check the type against 1 to 5, so type(9)@0 is
            // accepted here.
            if (!typed || typed->dims) throw SyntaxError("expected a variable such as int@0");
            code_.byte(typed->type);
            code_.word(typed->offset);
            break;
        }
        case Kind::kVariable:
            variable_reference();
            break;
        case Kind::kArray: {
            const std::optional<Reference> array = reference();
            if (!array || !array->dims) throw SyntaxError("expected an array such as int@100(9)");
            array_words(*array);
            break;
        }
        case Kind::kJumpList: {
            // "(L1, L2, 40)" emits a count byte of 3 and then three references; "()" is allowed
            // and emits a count of 0.
            tokens_.expect_punct("(");
            std::vector<Target> targets;
            if (!tokens_.at_punct(")")) {
                do {
                    targets.push_back(target());
                } while (tokens_.consume_punct(","));
            }
            tokens_.expect_punct(")");
            // The count must fit the single byte written before the references.
            if (targets.size() > 0xFF) throw SyntaxError("more than 255 jump targets");
            code_.byte(static_cast<std::uint8_t>(targets.size()));
            for (const Target& each : targets)
                code_.reference(each, line_);
            break;
        }
        case Kind::kGroups:
            groups(operand);
            break;
        case Kind::kSwitch:
            choice(operand);
            break;
    }
}

// Repeat '?' allows at most one group and '+' at least one; any other value takes as many as
// follow. Each group emits the operand's marker byte and then the group's operands, so "{..}{..}"
// gives marker, operands, marker, operands.
void OperandParser::groups(const Operand& operand) {
    int count = 0;
    while (tokens_.at_punct("{") && (operand.repeat != '?' || count == 0)) {
        tokens_.next();
        code_.byte(operand.marker);
        operands(operand.group);
        tokens_.expect_punct("}");
        ++count;
    }
    if (operand.repeat == '+' && count == 0) throw SyntaxError("expected a group {...}");
}

void OperandParser::choice(const Operand& operand) {
    // The selector is optional: at the end of the instruction nothing is emitted.
    if (at_instruction_end()) return;
    const std::uint8_t selector = byte_number();
    // The selector must match one of the cases. It is emitted first, followed by that case's own
    // operands.
    for (const SwitchCase& each : operand.cases) {
        if (each.selector == selector) {
            code_.byte(selector);
            operands(each.operands);
            return;
        }
    }
    throw SyntaxError("selector " + std::to_string(selector) + " is not one of this opcode's");
}

bool OperandParser::at_instruction_end() const {
    // Besides the end of the line, '|' and a group's closing '}' also end the operands.
    return tokens_.at_end() || tokens_.at_punct("|") || tokens_.at_punct("}");
}

void OperandParser::variable_reference() {
    // The subscript form "[subscripts] int@100(9) pad N" emits SUBTYPE_ARRAY_ELEMENT, the
    // subscript expression, the array words and a pad byte, which is 0 when "pad" is left out.
    if (tokens_.at_punct("[")) {
        code_.byte(kova::SUBTYPE_ARRAY_ELEMENT);
        expression();
        const std::optional<Reference> array = reference();
        if (!array || !array->dims) throw SyntaxError("expected an array after the subscripts");
        array_words(*array);
        std::uint8_t pad = 0;
        if (tokens_.at_word() && tokens_.peek()->text == "pad") {
            tokens_.next();
            pad = byte_number();
        }
        code_.byte(pad);
        return;
    }
    const std::optional<Reference> simple = reference();
    // A simple variable here must have a named type from 1 to 5 and no dimensions.
    if (!simple || simple->dims || !type_name(simple->type)) {
        throw SyntaxError("expected a variable such as int@0 or [subscripts] int@100(9)");
    }
    code_.byte(simple->type);
    code_.word(simple->offset);
}

void OperandParser::expression() {
    tokens_.expect_punct("[");
    // Elements are read until the closing ']', so "[]" emits only the terminating 0.
    while (!tokens_.consume_punct("]"))
        element();
    code_.byte(0);
}

bool OperandParser::data_item() {
    bool any = false;
    while (!tokens_.at_end() && !tokens_.at_punct(","))
        any |= element();
    code_.byte(0);
    return any;
}

// One element or label definition; true for an element.
bool OperandParser::element() {
    if (tokens_.at_label_definition()) {
        code_.define_label(tokens_.next().text);
        // The second next() skips the token after the name that marks it as a label definition.
        tokens_.next();
        return false;
    }
    if (tokens_.at_word()) {
        // Words that form a reference are tried first, so int@0 and .var or .array names become
        // variable elements instead of being looked up as functions or operators.
        if (std::optional<Reference> ref = reference()) {
            code_.byte(kova::ELEMENT_VARIABLE);
            if (ref->dims) {
                // An array used as an element is written without a subscript expression, only its
                // type, offset and dimension words.
                code_.byte(kova::SUBTYPE_ARRAY_ELEMENT);
                array_words(*ref);
            } else if (type_name(ref->type)) {
                code_.byte(ref->type);
                code_.word(ref->offset);
            } else {
                throw SyntaxError("a simple variable's type must be 1 to 5");
            }
            return true;
        }
    }
    const Token& token = tokens_.next();
    switch (token.kind) {
        case Token::Kind::kNumber:
            literal(token);
            return true;
        case Token::Kind::kString:
            // The literal is ended by a 0 byte in the code, so a 0 inside it would cut it short.
            if (token.text.find('\0') != std::string::npos) {
                throw SyntaxError("a string literal cannot hold a 0 byte");
            }
            code_.byte(kova::ELEMENT_LITERAL);
            code_.byte(kova::TYPE_STRING);
            for (char c : token.text)
                code_.byte(static_cast<std::uint8_t>(c));
            code_.byte(0);
            return true;
        case Token::Kind::kWord:
            word_element(token);
            return true;
        case Token::Kind::kPunct:
            // Punctuation such as "+" or "<=" emits its operator byte; any other punctuation
            // reaches the error below.
            if (const auto op = operator_byte(token.text)) {
                code_.byte(*op);
                return true;
            }
            break;
        case Token::Kind::kDirective:
            break;
    }
    throw SyntaxError("unexpected " + describe(&token) + " in an expression");
}

void OperandParser::literal(const Token& number) {
    code_.byte(kova::ELEMENT_LITERAL);
    // The suffix picks the literal's type code and width: none gives type 1 with a 16-bit word,
    // '&' type 2 with 32 bits, '!' type 3 with the float's bits, '#' type 4 with the double's
    // bits. For example, "40000" is rejected and "40000&" emits 2 and then the dword 40000.
    switch (number.suffix) {
        case '&': {
            if (!number.integer) throw SyntaxError("a long literal must be a whole number");
            const std::int64_t value = *number.integer;
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                throw SyntaxError("long literal out of range: " + number.text);
            }
            code_.byte(2);
            // A negative value keeps its two's-complement bits, so "-1&" emits 0xFFFFFFFF.
            code_.dword(static_cast<std::uint32_t>(value));
            return;
        }
        case '!': {
            code_.byte(3);
            code_.dword(std::bit_cast<std::uint32_t>(parse_float<float>(number)));
            return;
        }
        case '#': {
            code_.byte(4);
            code_.qword(std::bit_cast<std::uint64_t>(parse_float<double>(number)));
            return;
        }
        default: {
            if (!number.integer) {
                throw SyntaxError("\"" + number.text + "\" needs a suffix: ! single, # double");
            }
            const std::int64_t value = *number.integer;
            if (value < std::numeric_limits<std::int16_t>::min() ||
                value > std::numeric_limits<std::int16_t>::max()) {
                throw SyntaxError("integer literal out of range: " + number.text +
                                  " (use & for a long)");
            }
            code_.byte(1);
            code_.word(static_cast<std::uint16_t>(value));
        }
    }
}

// Names are tried in order: function names, then operator words such as "neg", and then the
// escapes fn(n), op(n), single(bits), double(bits) and call(target, byte, byte).
void OperandParser::word_element(const Token& word) {
    const std::string& name = word.text;
    if (const auto function = function_named(name)) {
        code_.byte(kova::ELEMENT_FUNCTION);
        code_.byte(*function);
    } else if (const auto op = operator_byte(name)) {
        code_.byte(*op);
    } else if (name == "fn") {
        code_.byte(kova::ELEMENT_FUNCTION);
        code_.byte(static_cast<std::uint8_t>(parenthesized_integer(0, 0xFF)));
    } else if (name == "op") {
        // The range starts above ELEMENT_FUNCTION, so op(n) can never emit ELEMENT_FUNCTION or any
        // byte below it.
        code_.byte(
            static_cast<std::uint8_t>(parenthesized_integer(kova::ELEMENT_FUNCTION + 1, 0xFF)));
    } else if (name == "single") {
        code_.byte(kova::ELEMENT_LITERAL);
        code_.byte(3);
        // single(n) takes the raw 32-bit pattern, not a value to convert.
        code_.dword(static_cast<std::uint32_t>(parenthesized_integer(0, 0xFFFFFFFF)));
    } else if (name == "double") {
        code_.byte(kova::ELEMENT_LITERAL);
        code_.byte(4);
        // The lexer keeps all 64 bits of a hex number, wrapping above INT64_MAX.
        code_.qword(static_cast<std::uint64_t>(parenthesized_integer(
            std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())));
    } else if (name == "call") {
        tokens_.expect_punct("(");
        code_.byte(kova::ELEMENT_VARIABLE);
        code_.byte(kova::SUBTYPE_USER_FUNCTION);
        // The body target is read first but emitted last, after the two bytes, to match the byte
        // order of a user-function call.
        const Target body = target();
        tokens_.expect_punct(",");
        code_.byte(byte_number());
        tokens_.expect_punct(",");
        code_.byte(byte_number());
        code_.reference(body, line_);
        tokens_.expect_punct(")");
    } else {
        throw SyntaxError("unknown element \"" + name + "\"");
    }
}

// A typed variable or array at the cursor: int@0, type(9)@0, int@100(9,4), a .var name or
// a .array name with "()". nullopt, consuming nothing, when the tokens are something else.
std::optional<Reference> OperandParser::reference() {
    if (!tokens_.at_word()) return std::nullopt;
    const std::string& name = tokens_.peek()->text;
    if (const auto named = symbols_.variables.find(name); named != symbols_.variables.end()) {
        tokens_.next();
        return named->second;
    }
    if (const auto named = symbols_.arrays.find(name);
        named != symbols_.arrays.end() && tokens_.at_punct("(", 1) && tokens_.at_punct(")", 2)) {
        tokens_.next();
        tokens_.next();
        tokens_.next();
        return named->second;
    }
    Reference ref;
    // A type name counts only when '@' follows, which lets "single(" and "double(" reach
    // word_element as escapes.
    if (const auto code = type_code(name); code && tokens_.at_punct("@", 1)) {
        ref.type = *code;
        tokens_.next();
    } else if (name == "type" && tokens_.at_punct("(", 1)) {
        tokens_.next();
        // Any byte is accepted here; callers that need a simple variable check the type against
        // type_name afterwards.
        ref.type = static_cast<std::uint8_t>(parenthesized_integer(0, 0xFF));
    } else {
        return std::nullopt;
    }
    tokens_.expect_punct("@");
    ref.offset = word_number();
    // A parenthesized list, even "()", marks an array, so int@100() is an array with no dimension
    // words.
    if (tokens_.consume_punct("(")) {
        ref.dims.emplace();
        if (!tokens_.at_punct(")")) {
            do {
                ref.dims->push_back(word_number());
            } while (tokens_.consume_punct(","));
        }
        tokens_.expect_punct(")");
        // The count must fit the single byte that array_words writes.
        if (ref.dims->size() > 0xFF) throw SyntaxError("more than 255 dimension words");
    }
    return ref;
}

// Requires dims to be present. For example, int@100(9,4) emits 1, 100, 2, 9 and 4, where 2 is the
// dimension count.
void OperandParser::array_words(const Reference& array) {
    code_.byte(array.type);
    code_.word(array.offset);
    code_.byte(static_cast<std::uint8_t>(array.dims->size()));
    for (std::uint16_t dim : *array.dims)
        code_.word(dim);
}

Target OperandParser::target() {
    // A word is a label name, resolved later; a number gives an offset with an empty name.
    if (tokens_.at_word()) return {tokens_.next().text};
    return {"", word_number()};
}

std::uint8_t OperandParser::byte_number() {
    return static_cast<std::uint8_t>(integer(0, 0xFF));
}

std::uint16_t OperandParser::word_number() {
    return static_cast<std::uint16_t>(integer(0, 0xFFFF));
}

std::int64_t OperandParser::integer(std::int64_t min, std::int64_t max) {
    const Token* token = tokens_.peek();
    // Only a suffix-free whole number qualifies. The token is peeked, so it is consumed only once
    // it has passed both checks.
    if (!token || token->kind != Token::Kind::kNumber || !token->integer || token->suffix) {
        throw SyntaxError("expected a number but found " + describe(token));
    }
    if (*token->integer < min || *token->integer > max) {
        throw SyntaxError("number out of range " + std::to_string(min) + " to " +
                          std::to_string(max) + ": " + token->text);
    }
    return *tokens_.next().integer;
}

std::int64_t OperandParser::parenthesized_integer(std::int64_t min, std::int64_t max) {
    tokens_.expect_punct("(");
    const std::int64_t value = integer(min, max);
    tokens_.expect_punct(")");
    return value;
}

}  // namespace kasm
