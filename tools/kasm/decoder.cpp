/*
 * Turns CodeBlock bytes back into kasm-style text as Pieces, walking from a given offset with
 * Walk. Walk reads little-endian values and follows each opcode's operand layout. Any read past
 * the end, or any unknown opcode, type or literal tag, throws Undecodable, which decode turns into
 * nullopt; otherwise decode returns the bytes consumed and the pieces. Decoding can start at an
 * instruction, at a bracketed expression, or at the zero-terminated elements of a DATA item.
 */
#include "tools/kasm/decoder.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "expressions/expression_code.h"
#include "runtime/function_list.h"
#include "tools/kasm/layout.h"
#include "tools/kasm/names.h"

namespace kasm {
namespace {

// Thrown from any depth of the walk and caught only in decode, so a partial decode produces no
// output.
struct Undecodable {};

Pieces text(std::string value) {
    return {Piece::plain(std::move(value))};
}

Pieces join(const std::vector<Pieces>& parts, const std::string& separator) {
    Pieces joined;
    for (const Pieces& part : parts) {
        // Empty parts are skipped so separators never double: {"a"}, {} and {"b"} joined with " "
        // give "a b".
        if (part.empty()) continue;
        if (!joined.empty()) joined.push_back(Piece::plain(separator));
        append(joined, part);
    }
    return joined;
}

// The shortest decimal that reads back to the same bits, else the bit form.
template <typename Float, typename Bits>
std::string float_text(Bits bits, char suffix, const char* bit_form) {
    const Float value = std::bit_cast<Float>(bits);
    if (std::isfinite(value)) {
        char buffer[64];
        // to_chars without a precision gives the shortest form that round-trips, and reading it
        // back checks that the bits match exactly; the float bits 0x3F800000 give "1!", while
        // non-finite values use the bit form with hex_text of the bits.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        Float back{};
        const auto read = std::from_chars(buffer, written.ptr, back);
        if (read.ec == std::errc() && read.ptr == written.ptr &&
            std::bit_cast<Bits>(back) == bits) {
            return std::string(buffer, written.ptr) + suffix;
        }
    }
    return std::string(bit_form) + "(" + hex_text(bits, sizeof(Bits) * 2) + ")";
}

std::string string_text(const std::string& bytes) {
    std::string quoted = "\"";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes get a backslash and printable ASCII stays as it is; any other
        // byte becomes \x followed by hex_text's output without its first two characters.
        if (c == '"' || c == '\\') {
            quoted += {'\\', c};
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted.push_back(c);
        } else {
            quoted += "\\x" + hex_text(byte, 2).substr(2);
        }
    }
    return quoted + "\"";
}

std::string type_text(std::uint8_t type) {
    if (const auto name = type_name(type)) return std::string(*name);
    // An unknown type code 9 prints as "type(9)".
    return "type(" + std::to_string(type) + ")";
}

class Walk {
  public:
    Walk(std::span<const std::uint8_t> code, std::size_t at) : code_(code), pos_(at) {}

    std::size_t pos() const { return pos_; }

    Pieces instruction() {
        const kova::OpcodeInfo* info = kova::find_opcode(byte());
        if (!info) throw Undecodable{};
        Pieces pieces = text(std::string(info->name));
        const Pieces operands = operand_list(operand_layout(*info));
        if (!operands.empty()) {
            pieces.push_back(Piece::plain(" "));
            append(pieces, operands);
        }
        return pieces;
    }

    // Elements up to the terminator, which is consumed.
    Pieces elements() {
        Pieces pieces;
        // A spot precedes each element with its offset, and the terminator gets an end spot;
        // running out of bytes before a 0 throws through peek.
        while (peek() != 0) {
            if (!pieces.empty()) pieces.push_back(Piece::plain(" "));
            pieces.push_back(Piece::spot(pos_));
            append(pieces, element());
        }
        pieces.push_back(Piece::end_spot(pos_));
        // Consumes the zero terminator, so pos_ lands after the element list.
        byte();
        return pieces;
    }

    Pieces expression() {
        Pieces pieces = text("[");
        append(pieces, elements());
        pieces.push_back(Piece::plain("]"));
        return pieces;
    }

  private:
    Pieces operand_list(const OperandList& layout) {
        std::vector<Pieces> parts;
        for (const Operand& each : layout)
            parts.push_back(operand(each));
        return join(parts, " ");
    }

    Pieces operand(const Operand& operand) {
        using Kind = Operand::Kind;
        switch (operand.kind) {
            case Kind::kByte:
                return text(std::to_string(byte()));
            case Kind::kWord:
                return text(std::to_string(word()));
            case Kind::kJump:
                return target();
            case Kind::kExpression:
                return expression();
            case Kind::kTyped: {
                const std::uint8_t type = byte();
                return text(type_text(type) + "@" + std::to_string(word()));
            }
            case Kind::kVariable:
                return variable_reference();
            case Kind::kArray:
                return text(array_text());
            case Kind::kJumpList: {
                // A count byte followed by that many target words, shown as a parenthesised list.
                const std::uint8_t count = byte();
                std::vector<Pieces> targets;
                for (int i = 0; i < count; ++i)
                    targets.push_back(target());
                Pieces pieces = text("(");
                append(pieces, join(targets, ", "));
                pieces.push_back(Piece::plain(")"));
                return pieces;
            }
            case Kind::kGroups:
                return groups(operand);
            case Kind::kSwitch:
                return choice(operand);
        }
        throw Undecodable{};
    }

    Pieces groups(const Operand& operand) {
        std::vector<Pieces> parts;
        // Groups continue while the next byte is the marker, and the bounds check lets them stop
        // at the end of the code instead of throwing; '?' allows at most one group and '+'
        // requires at least one.
        while (pos_ < code_.size() && peek() == operand.marker &&
               (operand.repeat != '?' || parts.empty())) {
            byte();
            Pieces group = text("{");
            append(group, operand_list(operand.group));
            group.push_back(Piece::plain("}"));
            parts.push_back(group);
        }
        if (operand.repeat == '+' && parts.empty()) throw Undecodable{};
        return join(parts, " ");
    }

    Pieces choice(const Operand& operand) {
        // At the end of the code, or on a byte that matches no selector, the result is empty
        // pieces and nothing is consumed.
        if (pos_ >= code_.size()) return {};
        for (const SwitchCase& each : operand.cases) {
            if (peek() != each.selector) continue;
            byte();
            // Letter selectors are shown quoted, such as 'A'; all others are shown as numbers.
            const bool letter = std::isalpha(each.selector);
            const std::string selector =
                letter ? std::string{'\'', static_cast<char>(each.selector), '\''}
                       : std::to_string(each.selector);
            return join({text(selector), operand_list(each.operands)}, " ");
        }
        return {};
    }

    Pieces variable_reference() {
        const std::uint8_t type = byte();
        // A known type gives type@offset; type byte 6 instead introduces an index expression, then
        // an array description, then a pad byte that is shown only when nonzero.
        if (type_name(type)) return text(type_text(type) + "@" + std::to_string(word()));
        if (type != 6) throw Undecodable{};
        Pieces pieces = expression();
        pieces.push_back(Piece::plain(" " + array_text()));
        if (const std::uint8_t pad = byte()) {
            pieces.push_back(Piece::plain(" pad " + std::to_string(pad)));
        }
        return pieces;
    }

    Pieces element() {
        // Any class byte other than variable, literal or function is taken as an operator, and
        // operator_text decides how it reads.
        switch (const std::uint8_t element_class = byte()) {
            case kova::ELEMENT_VARIABLE:
                return variable_element();
            case kova::ELEMENT_LITERAL:
                return text(literal());
            case kova::ELEMENT_FUNCTION: {
                const std::uint8_t code = byte();
                if (const kova::FunctionInfo* info = kova::find_function(code)) {
                    return text(std::string(info->name));
                }
                return text("fn(" + std::to_string(code) + ")");
            }
            default:
                return text(operator_text(element_class));
        }
    }

    Pieces variable_element() {
        const std::uint8_t subtype = byte();
        if (type_name(subtype)) return text(type_text(subtype) + "@" + std::to_string(word()));
        if (subtype == kova::SUBTYPE_ARRAY_ELEMENT) return text(array_text());
        // A user function call reads a target word, a kind byte and an argument count, shown as
        // call(target, kind, argc).
        if (subtype != kova::SUBTYPE_USER_FUNCTION) throw Undecodable{};
        const std::uint8_t kind = byte();
        const std::uint8_t argc = byte();
        Pieces pieces = text("call(");
        append(pieces, target());
        pieces.push_back(
            Piece::plain(", " + std::to_string(kind) + ", " + std::to_string(argc) + ")"));
        return pieces;
    }

    std::string literal() {
        // The tag byte selects the literal: 1 a signed word, so 0xFFFF reads as -1; 2 a signed
        // dword with &; 3 a single with !; 4 a double with #, low dword first; 5 a zero-terminated
        // string.
        switch (byte()) {
            case 1:
                return std::to_string(static_cast<std::int16_t>(word()));
            case 2:
                return std::to_string(static_cast<std::int32_t>(dword())) + "&";
            case 3:
                return float_text<float>(dword(), '!', "single");
            case 4: {
                const std::uint64_t low = dword();
                return float_text<double>(low | std::uint64_t{dword()} << 32, '#', "double");
            }
            case 5: {
                std::string bytes;
                while (peek() != 0)
                    bytes.push_back(static_cast<char>(byte()));
                byte();
                return string_text(bytes);
            }
            default:
                throw Undecodable{};
        }
    }

    std::string array_text() {
        const std::uint8_t type = byte();
        std::string result = type_text(type) + "@" + std::to_string(word()) + "(";
        const std::uint8_t count = byte();
        // A type byte, a base word, a count byte and that many dimension words: type 9, base 10
        // and dimensions 3 and 4 give "type(9)@10(3,4)".
        for (int i = 0; i < count; ++i)
            result += (i ? "," : "") + std::to_string(word());
        return result + ")";
    }

    Pieces target() { return {Piece::target(word())}; }

    std::uint8_t peek() const {
        if (pos_ >= code_.size()) throw Undecodable{};
        return code_[pos_];
    }
    std::uint8_t byte() {
        const std::uint8_t value = peek();
        ++pos_;
        return value;
    }
    std::uint16_t word() {
        const std::uint8_t low = byte();
        // The low byte is read into its own variable first because the operands of | are
        // unsequenced, and the bytes are stored little-endian.
        return static_cast<std::uint16_t>(low | byte() << 8);
    }
    std::uint32_t dword() {
        const std::uint16_t low = word();
        return low | std::uint32_t{word()} << 16;
    }

    std::span<const std::uint8_t> code_;
    std::size_t pos_;
};

template <typename Step>
std::optional<Decoded> decode(std::span<const std::uint8_t> code, std::size_t at, Step step) {
    Walk walk(code, at);
    try {
        Pieces pieces = step(walk);
        // The length is how far the walk moved from at.
        return Decoded{walk.pos() - at, std::move(pieces)};
    } catch (const Undecodable&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Decoded> Decoder::instruction(std::size_t at) const {
    return decode(code_, at, [at](Walk& walk) {
        // A leading spot marks the instruction's own offset in the output.
        Pieces pieces = {Piece::spot(at)};
        append(pieces, walk.instruction());
        return pieces;
    });
}

std::optional<Decoded> Decoder::expression(std::size_t at) const {
    return decode(code_, at, [](Walk& walk) { return walk.expression(); });
}

std::optional<Decoded> Decoder::data_item(std::size_t at) const {
    return decode(code_, at, [](Walk& walk) { return walk.elements(); });
}

}  // namespace kasm
