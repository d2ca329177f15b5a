// Splits one line of kasm text into tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kasm {

// A fault in one line of source; the line is abandoned and assembly goes on.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    enum class Kind { kNumber, kString, kWord, kDirective, kPunct };
    Kind kind = Kind::kPunct;
    std::string text;  // a number as written without its suffix, a string's bytes, else the text
    std::optional<std::int64_t> integer;  // a number without fraction or exponent
    char suffix = 0;                      // a number's '&', '!' or '#'
};

// Throws SyntaxError.
std::vector<Token> lex_line(std::string_view line);

// Walks the tokens of one line.
class TokenCursor {
  public:
    explicit TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool at_end() const { return pos_ == tokens_.size(); }
    const Token* peek(std::size_t ahead = 0) const {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    const Token& next();
    bool at_punct(std::string_view text, std::size_t ahead = 0) const;
    bool at_word(std::size_t ahead = 0) const;
    bool consume_punct(std::string_view text);
    void expect_punct(std::string_view text);
    // A word followed by ':' defines a label.
    bool at_label_definition() const { return at_word() && at_punct(":", 1); }

  private:
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

}  // namespace kasm
