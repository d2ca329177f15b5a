/*
 * Splits one source line into tokens for the assembler, throwing SyntaxError at the first
 * character it cannot place. LineLexer walks the line with a single cursor: run() skips whitespace
 * and stops at the end or at ';', and token() picks a reader for numbers, strings, character
 * literals, words, directives or punctuation from the first character, with peek() supplying
 * lookahead that reads '\0' past the end. TokenCursor then steps through the finished vector for
 * the parser, where peek returns null past the end and next() throws.
 */
#include "tools/kasm/lexer.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace kasm {
namespace {

bool is_word_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_word_char(char c) {
    return is_word_start(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

Token make_token(Token::Kind kind, std::string text) {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    return token;
}

// '<' and '>' are listed here, but token() tries "<=" and ">=" before falling back to these single
// characters.
constexpr std::string_view kSingleCharPunct = "[]{}(),:@|+-*/^%&\\?$!<>=#";

class LineLexer {
  public:
    explicit LineLexer(std::string_view line) : line_(line) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) {
                ++pos_;
            }
            // ';' ends the line only between tokens; inside a string or character literal it is
            // read as an ordinary byte.
            if (pos_ == line_.size() || line_[pos_] == ';') return tokens;
            tokens.push_back(token());
        }
    }

  private:
    Token token() {
        const char c = line_[pos_];
        // A '-' glued to a digit starts a negative number, so "a-1" lexes as the word "a" and the
        // number "-1", while "a - 1" gives a '-' punctuation token.
        if (is_digit(c) || (c == '-' && is_digit(peek(1)))) return number();
        if (c == '"') return string();
        if (c == '\'') return character();
        if (is_word_start(c)) return make_token(Token::Kind::kWord, word());
        // A '.' must be followed by a letter or '_'; anything else, such as ".5", reaches the
        // final throw because '.' is not punctuation.
        if (c == '.' && is_word_start(peek(1))) {
            ++pos_;
            return make_token(Token::Kind::kDirective, "." + word());
        }
        if ((c == '<' || c == '>') && peek(1) == '=') {
            pos_ += 2;
            return make_token(Token::Kind::kPunct, std::string{c, '='});
        }
        if (kSingleCharPunct.find(c) != std::string_view::npos) {
            ++pos_;
            return make_token(Token::Kind::kPunct, std::string(1, c));
        }
        throw SyntaxError("unexpected character '" + std::string(1, c) + "'");
    }

    std::string word() {
        const std::size_t start = pos_;
        while (pos_ < line_.size() && is_word_char(line_[pos_]))
            ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }

    Token number() {
        const std::size_t start = pos_;
        if (line_[pos_] == '-') ++pos_;
        // Hex is recognised only as 0x or 0X after the optional sign; "0x" with no digits leaves
        // empty digits that integer_value rejects.
        const bool hex = peek(0) == '0' && (peek(1) == 'x' || peek(1) == 'X');
        bool integral = true;
        if (hex) {
            pos_ += 2;
            while (std::isxdigit(static_cast<unsigned char>(peek(0))))
                ++pos_;
        } else {
            skip_digits();
            if (peek(0) == '.') {
                integral = false;
                ++pos_;
                skip_digits();
            }
            // The exponent is taken only when a digit, or a sign and a digit, follows; "2.5e-3"
            // becomes one non-integral token, while "1e" leaves the 'e' to trip the malformed
            // check below.
            if ((peek(0) == 'e' || peek(0) == 'E') &&
                (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
                integral = false;
                pos_ += 2;
                skip_digits();
            }
        }
        Token token =
            make_token(Token::Kind::kNumber, std::string(line_.substr(start, pos_ - start)));
        // The suffix must touch the number and is kept out of its text; "10&" gives text "10",
        // suffix '&' and integer 10.
        if (peek(0) == '&' || peek(0) == '!' || peek(0) == '#') token.suffix = line_[pos_++];
        // A number running straight into letters, digits or a dot, such as "12ab", "0x1g" or
        // "1.2.3", is rejected whole rather than split into tokens.
        if (is_word_char(peek(0)) || peek(0) == '.') {
            throw SyntaxError("malformed number \"" + std::string(line_.substr(start)) + "\"");
        }
        // Only numbers without fraction or exponent get an integer value; "1.0" carries none.
        if (integral) token.integer = integer_value(token.text, hex);
        return token;
    }

    static std::int64_t integer_value(std::string_view text, bool hex) {
        const bool negative = text.front() == '-';
        std::string_view digits = text.substr(negative ? 1 : 0);
        if (hex) digits.remove_prefix(2);
        // Hex covers all 64 bits, for the bit forms of doubles.
        std::uint64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // Decimal magnitudes must fit a signed 64-bit value before the sign is applied; hex takes
        // any 64-bit pattern, so "0xFFFFFFFFFFFFFFFF" becomes -1 after the cast.
        const bool fits = hex || value <= std::numeric_limits<std::int64_t>::max();
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !fits) {
            throw SyntaxError("malformed or out of range number: " + std::string(text));
        }
        // Negation is done on the unsigned value and wraps, so "-0x1" also yields all bits set,
        // that is -1.
        return static_cast<std::int64_t>(negative ? 0 - value : value);
    }

    Token string() {
        ++pos_;
        Token token = make_token(Token::Kind::kString, "");
        // peek returns '\0' at the end of the line, so the loop runs on and the end check inside
        // it reports the missing closing quote.
        while (peek(0) != '"') {
            if (pos_ >= line_.size()) throw SyntaxError("unterminated string");
            token.text.push_back(static_cast<char>(escaped_char()));
        }
        ++pos_;
        return token;
    }

    Token character() {
        ++pos_;
        if (pos_ >= line_.size()) throw SyntaxError("unterminated character");
        const std::uint8_t value = escaped_char();
        if (peek(0) != '\'') throw SyntaxError("a character literal holds one character");
        ++pos_;
        // A character literal becomes a number token whose text is its decimal value; 'A' gives
        // text "65" and integer 65.
        Token token = make_token(Token::Kind::kNumber, std::to_string(value));
        token.integer = value;
        return token;
    }

    // One character of a string or character literal: itself, \" \' \\ or \xNN.
    std::uint8_t escaped_char() {
        const char c = line_[pos_++];
        // Bytes other than a backslash are copied unchanged, including ';' and bytes above 0x7F.
        if (c != '\\') return static_cast<std::uint8_t>(c);
        const char kind = peek(0);
        // The cursor moves past the escape letter even at the end of the line; peek gave '\0'
        // there, so a trailing backslash reaches the throw.
        ++pos_;
        if (kind == '"' || kind == '\'' || kind == '\\') return static_cast<std::uint8_t>(kind);
        if (kind == 'x' && std::isxdigit(static_cast<unsigned char>(peek(0))) &&
            std::isxdigit(static_cast<unsigned char>(peek(1)))) {
            const std::string digits(line_.substr(pos_, 2));
            pos_ += 2;
            // Both digits were checked as hex above, so stoi always succeeds and the value stays
            // within 0 to 255.
            return static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16));
        }
        throw SyntaxError("unknown escape; use \\\" \\' \\\\ or \\xNN");
    }

    void skip_digits() {
        while (is_digit(peek(0)))
            ++pos_;
    }
    // The '\0' returned past the end matches no digit, quote, word or suffix test, which is what
    // ends every scanning loop above.
    char peek(std::size_t ahead) const {
        return pos_ + ahead < line_.size() ? line_[pos_ + ahead] : '\0';
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> lex_line(std::string_view line) {
    return LineLexer(line).run();
}

const Token& TokenCursor::next() {
    // Unlike peek, next() treats running out of tokens as a syntax error in the line.
    if (at_end()) throw SyntaxError("unexpected end of line");
    return tokens_[pos_++];
}

bool TokenCursor::at_punct(std::string_view text, std::size_t ahead) const {
    const Token* token = peek(ahead);
    return token && token->kind == Token::Kind::kPunct && token->text == text;
}

bool TokenCursor::at_word(std::size_t ahead) const {
    const Token* token = peek(ahead);
    return token && token->kind == Token::Kind::kWord;
}

bool TokenCursor::consume_punct(std::string_view text) {
    if (!at_punct(text)) return false;
    ++pos_;
    return true;
}

void TokenCursor::expect_punct(std::string_view text) {
    if (!consume_punct(text)) {
        const Token* token = peek();
        // The message names the token that was found, or says the line ended.
        throw SyntaxError("expected '" + std::string(text) + "' but found " +
                          (token ? "\"" + token->text + "\"" : "the end of the line"));
    }
}

}  // namespace kasm
