#include "expressions/decoded_expressions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_codes.h"
#include "expressions/element_index.h"
#include "expressions/expression_code.h"
#include "expressions/operator_list.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// A string literal holds at most this many characters; the rest up to its 0 is skipped.
constexpr std::uint16_t kLiteralLimit = 253;

template <typename Value>
double literal(const CodeBlock& code, std::uint32_t at) {
    std::array<std::uint8_t, sizeof(Value)> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = code.byte(at + i);
    return std::bit_cast<Value>(bytes);
}

StepKind operator_kind(std::uint8_t symbol) {
    switch (symbol) {
        case '+':
            return StepKind::Add;
        case '-':
            return StepKind::Subtract;
        case '*':
            return StepKind::Multiply;
        case '/':
            return StepKind::Divide;
        case '<':
            return StepKind::Less;
        case '>':
            return StepKind::Greater;
        case '=':
            return StepKind::Equal;
        case '#':
            return StepKind::NotEqual;
        case 'L':
            return StepKind::LessEqual;
        case 'G':
            return StepKind::GreaterEqual;
        case '%':
            return StepKind::Remainder;
        default:
            return StepKind::Operator;
    }
}

StepKind load_kind(std::uint8_t type) {
    switch (type) {
        case TYPE_INTEGER:
            return StepKind::LoadInteger;
        case TYPE_LONG:
            return StepKind::LoadLong;
        case TYPE_SINGLE:
            return StepKind::LoadSingle;
        default:
            return StepKind::LoadDouble;
    }
}

}  // namespace

double numeric_literal(const CodeBlock& code, std::uint32_t at, std::uint8_t subtype) {
    switch (subtype) {
        case TYPE_INTEGER:
            return static_cast<std::int16_t>(code.word(at));
        case TYPE_LONG:
            return literal<std::int32_t>(code, at);
        case TYPE_SINGLE:
            return literal<float>(code, at);
        case TYPE_DOUBLE:
            return literal<double>(code, at);
        default:
            return 0.0;
    }
}

std::uint32_t numeric_literal_size(std::uint8_t subtype) {
    switch (subtype) {
        case TYPE_INTEGER:
            return 4;
        case TYPE_LONG:
        case TYPE_SINGLE:
            return 6;
        case TYPE_DOUBLE:
            return 10;
        default:
            return 0;
    }
}

LiteralText string_literal(const CodeBlock& code, std::uint32_t at) {
    std::uint32_t end = at;
    while (code.contains(end) && code.byte(end) != 0)
        ++end;
    const std::uint32_t length = std::min<std::uint32_t>(end - at, kLiteralLimit);
    return {at, static_cast<std::uint16_t>(length), end + 1};
}

std::int64_t DecodedExpressions::add_expression(const CodeBlock& code, std::uint32_t variable_size,
                                                std::uint32_t start) {
    const std::size_t steps = steps_.size();
    const std::size_t constants = constants_.size();
    if (steps + 1 >= kPlain || !add({StepKind::Start, 0, 0, 0}) ||
        !decode(code, variable_size, start)) {
        // Too much to keep: this expression is evaluated in place from now on.
        steps_.resize(steps);
        constants_.resize(constants);
        index_[start] = kPlain;
        return -1;
    }
    index_[start] = static_cast<std::uint16_t>(steps + 1);
    summarise(static_cast<std::uint32_t>(steps));
    if (!arithmetic(steps_[steps]).pure) lead_chains(static_cast<std::uint32_t>(steps));
    return static_cast<std::int64_t>(steps);
}

namespace {

// The number of steps of the chain that starts at `at`, or 0 when none of at least three
// steps starts there.
std::uint32_t chain_length(const std::vector<Step>& steps, std::uint32_t at) {
    if (!is_plain_operand(steps[at].kind)) return 0;
    std::uint32_t end = at + 1;
    // Its length must fit the Arithmetic step.
    while (end + 1 < steps.size() && end - at < 0xFFFE && is_plain_operand(steps[end].kind) &&
           is_told_apart(steps[end + 1].kind)) {
        end += 2;
    }
    return end - at >= 3 ? end - at : 0;
}

}  // namespace

void DecodedExpressions::lead_chains(std::uint32_t first) {
    const std::vector<Step> original(steps_.begin() + first + 1, steps_.end());
    std::vector<Step> led;
    struct Chain {
        std::uint32_t lead;   // its Arithmetic step in `led`
        std::uint32_t start;  // its first step in `original`
    };
    std::vector<Chain> chains;
    for (std::uint32_t i = 0; i < original.size();) {
        const std::uint32_t length = chain_length(original, i);
        if (length > 0) {
            chains.push_back({static_cast<std::uint32_t>(led.size()), i});
            led.push_back({StepKind::Arithmetic, 0, static_cast<std::uint16_t>(length), 0});
        }
        const std::uint32_t taken = std::max<std::uint32_t>(length, 1);
        led.insert(led.end(), original.begin() + i, original.begin() + i + taken);
        i += taken;
    }
    if (chains.empty()) return;
    steps_.resize(first + 1);
    bool kept = true;
    for (const Step& step : led)
        kept = kept && add(step);
    // Each copy: a Start step, the chain, and an End step that stops it.
    for (std::size_t c = 0; kept && c < chains.size(); ++c) {
        const std::uint32_t lead = first + 1 + chains[c].lead;
        const std::size_t copy = steps_.size();
        const std::uint16_t length = steps_[lead].offset;
        kept = copy < kPlain && add({StepKind::Start, 0, 0, 0});
        for (std::uint32_t i = 0; kept && i < length; ++i)
            kept = add(original[chains[c].start + i]);
        kept = kept && add({StepKind::End, 0, 0, 0});
        if (!kept) break;
        summarise(static_cast<std::uint32_t>(copy));
        steps_[lead].wide = static_cast<std::uint32_t>(copy);
    }
    if (!kept) {
        // Fewer steps than the expression had before: they fit again.
        steps_.resize(first + 1);
        for (const Step& step : original)
            add(step);
    }
}

void DecodedExpressions::reset(const CodeBlock& code, std::uint32_t variable_size) {
    ready_ = true;
    ++resets_;
    code_generation_ = code.generation();
    variable_size_ = variable_size;
    budget_ = kBytesPerCodeByte * code.size();
    index_.assign(code.size(), 0);
    index_.shrink_to_fit();
    steps_.clear();
    constants_.clear();
    // What a larger program before decoded may not stay beyond this one's allowance.
    if (bytes_held() > budget_) {
        steps_ = {};
        constants_ = {};
    }
}

template <typename Item>
bool DecodedExpressions::make_room(std::vector<Item>& items) {
    if (items.size() < items.capacity()) return true;
    const std::size_t used = bytes_held();
    const std::size_t room = used < budget_ ? (budget_ - used) / sizeof(Item) : 0;
    if (room == 0) return false;
    // At most half the room at a time, so that steps and constants both find some.
    const std::size_t growth =
        std::min(std::max<std::size_t>(16, items.capacity()), std::max<std::size_t>(room / 2, 1));
    items.reserve(items.capacity() + growth);
    return true;
}

bool DecodedExpressions::add(Step step) {
    if (!make_room(steps_)) return false;
    steps_.push_back(step);
    return true;
}

bool DecodedExpressions::add_constant(double value, Step step) {
    if (!make_room(constants_)) return false;
    step.wide = static_cast<std::uint32_t>(constants_.size());
    constants_.push_back(value);
    return add(step);
}

namespace {

// Whether steps of the kinds given (see `shape_of`) make a chain: an operand, then elements
// and operands each followed by an operator.
bool is_chain(std::string_view kinds) {
    if (kinds.empty() || kinds.front() != 'v') return false;
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        if (kinds[i] == 'e') continue;
        if (kinds[i] != 'v' || i + 1 == kinds.size() || kinds[i + 1] != 'o') return false;
        ++i;
    }
    return true;
}

}  // namespace

Shape DecodedExpressions::shape_of(std::uint32_t first, std::uint32_t end) const {
    // 'v' an operand read without a check, 'o' an operator told apart, 'e' an element of a
    // numeric array (pure in a pure expression), '-' anything else.
    std::string kinds;
    for (std::uint32_t i = first + 1; i < end; ++i) {
        const StepKind kind = steps_[i].kind;
        kinds += is_plain_operand(kind)           ? 'v'
                 : is_told_apart(kind)            ? 'o'
                 : kind == StepKind::ArrayElement ? 'e'
                                                  : '-';
    }
    if (kinds == "vvo") return Shape::Binary;
    if (kinds == "vvvoo") return Shape::RightTernary;
    return is_chain(kinds) ? Shape::Chain : Shape::Stacked;
}

void DecodedExpressions::summarise(std::uint32_t first) {
    // The context flag each step leaves, followed as the evaluation would set it: it starts
    // clear, and an operator meets numbers only while it is set.
    bool numbers = false;
    int depth = 0;
    int reached = 0;
    for (std::uint32_t i = first + 1;; ++i) {
        const Step& step = steps_[i];
        if (is_operator(step.kind)) {
            const OperatorInfo* info = find_operator(step.type);
            const int operands = info && info->kind == OperatorKind::Unary ? 1 : 2;
            if (!numbers || info == nullptr || depth < operands) return;
            depth -= operands - 1;
            continue;
        }
        switch (step.kind) {
            case StepKind::End:
                if (depth > 0) {
                    steps_[first] = {StepKind::Start, static_cast<std::uint8_t>(shape_of(first, i)),
                                     static_cast<std::uint16_t>(reached),
                                     static_cast<std::uint32_t>(depth)};
                }
                return;
            case StepKind::Context:
                numbers = true;
                break;
            case StepKind::LoadInteger:
            case StepKind::LoadLong:
            case StepKind::LoadSingle:
            case StepKind::LoadDouble:
            case StepKind::Number:
                numbers = true;
                reached = std::max(reached, ++depth);
                break;
            case StepKind::ArrayElement:
                // Its subscript makes way for its value.
                if (step.type == 0 || depth < 1) return;
                numbers = true;
                break;
            default:
                return;
        }
    }
}

// Walks the elements as the evaluator does in place: the same bytes read, the same offsets
// reached, so that a damaged expression decodes into the same (harmless) effects.
bool DecodedExpressions::decode(const CodeBlock& code, std::uint32_t variable_size,
                                std::uint32_t start) {
    std::uint32_t at = start;
    for (;;) {
        const std::uint8_t element = code.byte(at);
        const std::uint8_t subtype = code.byte(at + 1);
        bool added = true;
        switch (element) {
            case ELEMENT_END:
                return add({StepKind::End, 0, 0, at});
            case ELEMENT_VARIABLE:
                if (subtype < TYPE_STRING && subtype != 0) {
                    const std::uint16_t offset = code.word(at + 2);
                    const bool inside = offset + element_size(subtype) <= variable_size;
                    added = add(
                        {inside ? load_kind(subtype) : StepKind::LoadChecked, subtype, offset, 0});
                    at += 4;
                } else if (subtype == TYPE_STRING) {
                    at += 4;
                    added = add({StepKind::LoadString, 0, code.word(at - 2), at});
                } else if (subtype == SUBTYPE_ARRAY_ELEMENT) {
                    const ArrayReference array = read_array_reference(code, at + 2);
                    const bool simple = array.dimensions <= 1 && array.type >= TYPE_INTEGER &&
                                        array.type <= TYPE_DOUBLE;
                    added = simple ? add({StepKind::ArrayElement, array.type, array.base, at})
                                   : add({StepKind::ArrayElement, 0, 0, at});
                    at = array.end();
                } else if (subtype == SUBTYPE_USER_FUNCTION) {
                    added = add({StepKind::UserFunction, 0, 0, at});
                    at += 6;
                } else {
                    // No such variable: the subtype byte is read as the next class byte.
                    if (subtype == 0) added = add({StepKind::Context, 0, 0, 0});
                    at += 1;
                }
                break;
            case ELEMENT_LITERAL:
                if (const std::uint32_t size = numeric_literal_size(subtype)) {
                    added = add_constant(numeric_literal(code, at + 2, subtype),
                                         {StepKind::Number, 0, 0, 0});
                    at += size;
                } else if (subtype == TYPE_STRING) {
                    const LiteralText text = string_literal(code, at + 2);
                    added = add({StepKind::StringLiteral, 0, text.length, text.start});
                    at = text.next;
                } else {
                    if (subtype == 0) added = add({StepKind::Context, 0, 0, 0});
                    at += 1;
                }
                break;
            case ELEMENT_FUNCTION:
                at += 2;
                added = add({StepKind::Function, subtype, 0, at});
                break;
            default:
                added = add({operator_kind(element), element, 0, 0});
                at += 1;
                break;
        }
        if (!added) return false;
    }
}

}  // namespace kova
