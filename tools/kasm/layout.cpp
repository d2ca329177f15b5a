/*
 * Parses the layout string of every opcode row into an Operand tree once and hands out references
 * into that cached table. LayoutParser is a small recursive-descent reader over one string: list()
 * gathers operands until the end, a ')' or a '|', operand() maps one character to a kind or
 * recurses for the group and switch forms, and every unexpected character ends in fail().
 * operand_layout builds the whole map on its first call, so a malformed row throws
 * std::logic_error then rather than when its opcode is met.
 */
#include "tools/kasm/layout.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kasm {
namespace {

Operand of(Operand::Kind kind) {
    Operand operand;
    operand.kind = kind;
    return operand;
}

class LayoutParser {
  public:
    explicit LayoutParser(std::string_view text) : text_(text) {}

    OperandList parse() {
        OperandList operands = list();
        // The whole text must be used; a stray ')' or '|' at the top level stops list() early and
        // is rejected here.
        if (pos_ != text_.size()) fail();
        return operands;
    }

  private:
    // Operands up to the end of the text, a ')' or a '|', which are left unconsumed.
    OperandList list() {
        OperandList operands;
        // Blanks are skipped before each test, so "b w" and " bw " both give the same two
        // operands.
        for (skip_blanks(); pos_ < text_.size() && !at(')') && !at('|'); skip_blanks()) {
            operands.push_back(operand());
        }
        return operands;
    }

    Operand operand() {
        using Kind = Operand::Kind;
        // The character is consumed before the switch; list() only calls this while pos_ is inside
        // the text.
        const char c = text_[pos_++];
        switch (c) {
            case 'b':
                return of(Kind::kByte);
            case 'w':
                return of(Kind::kWord);
            case 'j':
                return of(Kind::kJump);
            case 'e':
                return of(Kind::kExpression);
            case 't':
                return of(Kind::kTyped);
            case 'v':
                return of(Kind::kVariable);
            case 'a':
                return of(Kind::kArray);
            case 'n':
                return of(Kind::kJumpList);
            case '*':
            case '+':
            // A group is its repeat character, two hex digits for the marker byte and a
            // parenthesised operand list; "*0A(bw)" gives kGroups with repeat '*', marker 0x0A and
            // group [kByte, kWord].
            case '?': {
                Operand groups = of(Kind::kGroups);
                groups.repeat = c;
                groups.marker = hex_byte();
                expect('(');
                groups.group = list();
                expect(')');
                return groups;
            }
            case '%':
                return switch_operand();
            default:
                fail();
        }
    }

    // A switch is a parenthesised run of "selector:operands" cases split by '|'; "%(01:b|02:)"
    // gives two cases, the second with no operands.
    Operand switch_operand() {
        Operand choice = of(Operand::Kind::kSwitch);
        expect('(');
        do {
            SwitchCase& c = choice.cases.emplace_back();
            c.selector = hex_byte();
            expect(':');
            c.operands = list();
        } while (consume('|'));
        expect(')');
        return choice;
    }

    // Takes exactly two characters; a pair like "1z" parses one digit and fails the used check,
    // and a pair like "zz" makes stoul throw std::invalid_argument, which is itself a
    // std::logic_error.
    std::uint8_t hex_byte() {
        if (pos_ + 2 > text_.size()) fail();
        const std::string digits(text_.substr(pos_, 2));
        pos_ += 2;
        std::size_t used = 0;
        const unsigned long value = std::stoul(digits, &used, 16);
        if (used != 2) fail();
        return static_cast<std::uint8_t>(value);
    }

    void skip_blanks() {
        while (at(' '))
            ++pos_;
    }
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool consume(char c) {
        if (!at(c)) return false;
        ++pos_;
        return true;
    }
    void expect(char c) {
        if (!consume(c)) fail();
    }
    [[noreturn]] void fail() const {
        throw std::logic_error("malformed operand layout \"" + std::string(text_) + "\"");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

const OperandList& operand_layout(const kova::OpcodeInfo& info) {
    // The static local is built once on the first call; if a row throws, initialisation is left
    // incomplete and the next call parses again. Rows sharing a number keep the later layout.
    static const std::map<std::uint8_t, OperandList> layouts = [] {
        std::map<std::uint8_t, OperandList> parsed;
        for (const kova::OpcodeInfo& row : kova::kOpcodes) {
            parsed[row.number] = LayoutParser(row.layout).parse();
        }
        return parsed;
    }();
    // An opcode number that no row carries makes at() throw std::out_of_range.
    return layouts.at(info.number);
}

}  // namespace kasm
