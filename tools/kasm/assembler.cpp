/*
 * Assembles kasm source into a CodeBlock image one line at a time. Each line is lexed, its labels
 * are bound, and it is handled as a directive, a numbered statement or a run of instructions. A
 * SyntaxError is recorded against its line, and assembly goes on with the next line. Statement
 * headers, DATA groups and label references are emitted as zero words and patched only after all
 * the source is read, so labels may be used before they are defined. finish prefixes the code with
 * three little-endian words and appends the trailer, unless .rawimage replaces the whole image.
 */
#include <optional>
#include <string>
#include <vector>

#include "tools/kasm/code_builder.h"
#include "tools/kasm/kasm.h"
#include "tools/kasm/lexer.h"
#include "tools/kasm/names.h"
#include "tools/kasm/operand_parser.h"

namespace kasm {
namespace {

constexpr std::size_t kMaxCodeSize = 0xFFFF;

class Assembler {
  public:
    AssembleResult run(std::string_view source) {
        std::size_t start = 0;
        // Using <= also handles the text after the last newline, so "a\n" gives the lines "a" and
        // "", and empty source gives one empty line; line_ numbers them from 1.
        while (start <= source.size()) {
            std::size_t end = source.find('\n', start);
            if (end == std::string_view::npos) end = source.size();
            ++line_;
            assemble_line(source.substr(start, end - start));
            start = end + 1;
        }
        return finish();
    }

  private:
    // One statement: at is the offset of its opcode byte, and its next-offset word follows at
    // at+1; line is kept for the diagnostic when next names an undefined label.
    struct Header {
        std::size_t at;
        std::optional<Target> next;  // an explicit next-statement offset
        int line;
    };
    // Offsets of the two placeholder words of one DATA group and of its first item, all patched in
    // fill_in_headers.
    struct DataGroup {
        std::size_t header;  // index into headers_
        std::size_t goto_target_at;
        std::size_t first_item;
        std::size_t link_at;
    };

    void assemble_line(std::string_view text) {
        try {
            TokenCursor tokens(lex_line(text));
            define_labels(tokens);
            if (tokens.at_end()) return;
            switch (tokens.peek()->kind) {
                case Token::Kind::kDirective:
                    directive(tokens);
                    break;
                case Token::Kind::kNumber:
                    statement(tokens);
                    break;
                default:
                    instructions(tokens);
                    break;
            }
            // Any tokens left after a complete directive, statement or instruction list make the
            // line an error.
            if (!tokens.at_end()) {
                throw SyntaxError("unexpected \"" + tokens.peek()->text + "\"");
            }
        } catch (const SyntaxError& error) {
            // Only the first error of a line is recorded, since the throw abandons the rest of
            // that line.
            errors_.push_back({line_, error.what()});
        }
    }

    // "name:" binds name to the offset of the next byte emitted.
    void define_labels(TokenCursor& tokens) {
        while (tokens.at_label_definition()) {
            code_.define_label(tokens.next().text);
            tokens.next();
        }
    }

    OperandParser operand_parser(TokenCursor& tokens) {
        return OperandParser(tokens, code_, symbols_, line_);
    }

    void statement(TokenCursor& tokens) {
        OperandParser parser = operand_parser(tokens);
        const std::uint16_t number = parser.word_number();
        std::optional<Target> next;
        if (tokens.consume_punct("@")) next = parser.target();
        headers_.push_back({code_.offset(), next, line_});
        code_.byte(kStatementOpcode);
        code_.word(0);
        code_.word(number);
        if (tokens.at_word() && tokens.peek()->text == "DATA") {
            tokens.next();
            data(tokens);
        } else if (!tokens.at_end()) {
            instructions(tokens);
        }
    }

    // The DATA layout: a jump over the items, the items, and the link to the next group.
    void data(TokenCursor& tokens) {
        DataGroup group{headers_.size() - 1, 0, 0, 0};
        code_.byte(kGotoOpcode);
        group.goto_target_at = code_.offset();
        // The jump target is later set to the start of the next statement, so execution skips over
        // the items.
        code_.word(0);
        group.first_item = code_.offset();
        OperandParser parser = operand_parser(tokens);
        // DATA with nothing after it emits no items, only the zero terminator and the link; any
        // comma-separated item that data_item cannot read is an error.
        if (!tokens.at_end()) {
            do {
                if (!parser.data_item()) throw SyntaxError("empty DATA item");
            } while (tokens.consume_punct(","));
        }
        code_.byte(0);
        group.link_at = code_.offset();
        code_.word(0);
        groups_.push_back(group);
    }

    void instructions(TokenCursor& tokens) {
        // A '|' separates several instructions on one line, and each of them may carry its own
        // labels.
        do {
            define_labels(tokens);
            instruction(tokens);
        } while (tokens.consume_punct("|"));
    }

    // An opcode and its operands, or raw bytes: "10 OP_EVAL [1] | .byte 0xFF".
    void instruction(TokenCursor& tokens) {
        if (tokens.peek() && tokens.peek()->text == ".byte") {
            tokens.next();
            for (std::uint8_t value : byte_list(tokens))
                code_.byte(value);
            return;
        }
        const Token& name = tokens.next();
        const kova::OpcodeInfo* info =
            name.kind == Token::Kind::kWord ? find_opcode_named(name.text) : nullptr;
        if (!info) throw SyntaxError("unknown opcode \"" + name.text + "\"");
        code_.byte(info->number);
        operand_parser(tokens).operands(operand_layout(*info));
    }

    void directive(TokenCursor& tokens) {
        const std::string name = tokens.next().text;
        OperandParser parser = operand_parser(tokens);
        if (name == ".variables") {
            variables_ = parser.word_number();
        } else if (name == ".var" || name == ".array") {
            declare(tokens, name == ".array");
        } else if (name == ".datastart") {
            // The target is kept with its line and resolved in data_start, once every label is
            // known.
            datastart_ = {parser.target(), line_};
        } else if (name == ".codesize") {
            codesize_ = parser.word_number();
        } else if (name == ".byte") {
            for (std::uint8_t value : byte_list(tokens))
                code_.byte(value);
        } else if (name == ".expr") {
            parser.expression();
        } else if (name == ".trailer") {
            const std::vector<std::uint8_t> bytes = byte_list(tokens);
            trailer_.insert(trailer_.end(), bytes.begin(), bytes.end());
        } else if (name == ".rawimage") {
            const std::vector<std::uint8_t> bytes = byte_list(tokens);
            if (!raw_image_) raw_image_.emplace();
            raw_image_->insert(raw_image_->end(), bytes.begin(), bytes.end());
        } else {
            throw SyntaxError("unknown directive \"" + name + "\"");
        }
    }

    // .var NAME TYPE OFFSET or .array NAME TYPE BASE W0,W1,...
    void declare(TokenCursor& tokens, bool array) {
        const Token& name = tokens.next();
        // Variables and arrays share one namespace: a reserved word, or a name already used by
        // either, is rejected.
        if (name.kind != Token::Kind::kWord || is_reserved_word(name.text) ||
            symbols_.variables.contains(name.text) || symbols_.arrays.contains(name.text)) {
            throw SyntaxError("\"" + name.text + "\" cannot name a variable");
        }
        const Token& type = tokens.next();
        const std::optional<std::uint8_t> code = type_code(type.text);
        if (type.kind != Token::Kind::kWord || !code) {
            throw SyntaxError("expected int, long, single, double or string");
        }
        OperandParser parser = operand_parser(tokens);
        // For .var the word is the variable's offset; for .array it is the base, followed by a
        // comma-separated list of dimension words that may be empty.
        Reference ref{*code, parser.word_number(), std::nullopt};
        if (!array) {
            symbols_.variables[name.text] = ref;
            return;
        }
        ref.dims.emplace();
        if (!tokens.at_end()) {
            do {
                ref.dims->push_back(parser.word_number());
            } while (tokens.consume_punct(","));
        }
        symbols_.arrays[name.text] = ref;
    }

    std::vector<std::uint8_t> byte_list(TokenCursor& tokens) {
        std::vector<std::uint8_t> bytes;
        if (tokens.at_end() || tokens.at_punct("|")) return bytes;
        OperandParser parser = operand_parser(tokens);
        do {
            bytes.push_back(parser.byte_number());
        } while (tokens.consume_punct(","));
        return bytes;
    }

    // Gives the next statement's offset, or the end of the code for the last statement: with
    // headers at 0 and 12 and 30 bytes of code, header 0 gets 12 and header 1 gets 30.
    std::uint16_t computed_next(std::size_t header) const {
        const std::size_t next =
            header + 1 < headers_.size() ? headers_[header + 1].at : code_.offset();
        return static_cast<std::uint16_t>(next);
    }

    void fill_in_headers() {
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            const Header& header = headers_[i];
            std::optional<std::uint16_t> next = computed_next(i);
            // An explicit next target overrides the computed one; if its label is undefined,
            // resolve records an error and the word stays 0.
            if (header.next) next = code_.resolve(*header.next, header.line, errors_);
            if (next) code_.patch_word(header.at + 1, *next);
        }
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            const DataGroup& group = groups_[i];
            code_.patch_word(group.goto_target_at, computed_next(group.header));
            // Groups are chained in source order through each group's first item, and the last
            // link is 0.
            const std::size_t link = i + 1 < groups_.size() ? groups_[i + 1].first_item : 0;
            code_.patch_word(group.link_at, static_cast<std::uint16_t>(link));
        }
    }

    std::uint16_t data_start() {
        if (datastart_) {
            // An undefined .datastart label gives 0 after its error is recorded; without
            // .datastart, the first DATA group's items are the data start, or 0 when there are no
            // groups.
            return code_.resolve(datastart_->first, datastart_->second, errors_).value_or(0);
        }
        return groups_.empty() ? 0 : static_cast<std::uint16_t>(groups_.front().first_item);
    }

    AssembleResult finish() {
        // Code that is too large returns an empty image before any patching is done.
        if (code_.offset() > kMaxCodeSize) {
            errors_.push_back({line_, "the CodeBlock exceeds 65535 bytes"});
            return {{}, errors_};
        }
        code_.resolve_references(errors_);
        fill_in_headers();
        const std::uint16_t data_start_offset = data_start();
        if (raw_image_) {
            // .rawimage must be the only content: no emitted code, trailer, variable count, data
            // start or code size; the raw bytes are returned even when this error is recorded.
            const bool alone = code_.offset() == 0 && trailer_.empty() && variables_ == 0 &&
                               !datastart_ && !codesize_;
            if (!alone) errors_.push_back({line_, ".rawimage cannot be combined with anything"});
            return {*raw_image_, errors_};
        }
        std::vector<std::uint8_t> image;
        // Each word is written low byte first, so a code size of 0x0123 becomes 23 01; .codesize
        // overrides the measured size.
        for (std::uint16_t word : {codesize_.value_or(static_cast<std::uint16_t>(code_.offset())),
                                   variables_, data_start_offset}) {
            image.push_back(static_cast<std::uint8_t>(word & 0xFF));
            image.push_back(static_cast<std::uint8_t>(word >> 8));
        }
        image.insert(image.end(), code_.bytes().begin(), code_.bytes().end());
        image.insert(image.end(), trailer_.begin(), trailer_.end());
        return {image, errors_};
    }

    CodeBuilder code_;
    Symbols symbols_;
    int line_ = 0;
    std::vector<Diagnostic> errors_;
    std::vector<Header> headers_;
    std::vector<DataGroup> groups_;
    std::uint16_t variables_ = 0;
    std::optional<std::pair<Target, int>> datastart_;
    std::optional<std::uint16_t> codesize_;
    std::vector<std::uint8_t> trailer_;
    std::optional<std::vector<std::uint8_t>> raw_image_;
};

}  // namespace

AssembleResult assemble(std::string_view source) {
    // A fresh Assembler for each call keeps labels, symbols and errors from carrying over between
    // calls.
    return Assembler().run(source);
}

}  // namespace kasm
