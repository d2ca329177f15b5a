/*
 * Applies a PRINT USING format, cut at its first 0 byte, to the items that follow in the program.
 * Each pass walks the format from its start. Literal text goes out as it is, and each field (!, &,
 * a backslash pair, or a run of # $ *) evaluates the next item and writes it. Passes repeat while
 * an item marker follows, and a pass ends early when a field finds none. The ProgramCounter, moved
 * on by each item taken, is the state shared with the evaluator.
 */
#include "screen/format_using.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "expressions/evaluator.h"
#include "expressions/number_format.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

constexpr std::uint8_t kItemMarker = 0x45;
// Any of these ends a literal piece; a '+' or ',' just before a run and a '.' or '^' after it
// count only because they touch a run.
constexpr std::string_view kFieldCharacters = "\\#!&$*";
constexpr std::string_view kNumberRun = "#$*";

// How a numeric field of the format shows its number.
struct NumberField {
    bool plus = false;
    bool thousands = false;
    bool dollar = false;
    bool asterisks = false;
    // Characters of the run before the point, inner commas included; decimals counts those after
    // it.
    int positions = 0;
    int decimals = 0;
    char conversion = 'g';
};

// Measures with a null buffer first, then formats into a buffer one longer for the terminator,
// which is popped; a negative size gives an empty string.
std::string printf_number(const std::string& conversion, double value) {
    const int size = std::snprintf(nullptr, 0, conversion.c_str(), value);
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion.c_str(), value);
    text.pop_back();
    return text;
}

// Groups of three digits before the decimal point, counted from the right; blanks,
// signs, dollar signs and asterisks keep their places.
std::string with_thousands(const std::string& text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string grouped;
    int digits = 0;
    // Walks back from the point and puts a comma before each fourth, seventh and later digit, then
    // reverses. Example: " -1234567.5" becomes " -1,234,567.5".
    for (std::size_t i = point; i-- > 0;) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (digits > 0 && digits % 3 == 0) grouped += ',';
            ++digits;
        }
        grouped += c;
    }
    std::reverse(grouped.begin(), grouped.end());
    return grouped + text.substr(point);
}

std::string format_field(const NumberField& field, double value) {
    // Example: "###.##" with 1.5 gives "%.2f", the text "1.50" and width 5, so one blank goes in
    // front: " 1.50".
    std::string conversion = field.plus ? "%+" : "%";
    if (field.decimals > 0) conversion += "." + std::to_string(field.decimals);
    conversion += field.conversion;
    std::string text = widen_exponent(printf_number(conversion, value));
    // The point and any commas added later are outside the width; a longer text is kept whole.
    const std::size_t width = (field.plus ? 1 : 0) + field.positions + field.decimals;
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    if (field.asterisks) std::replace(text.begin(), text.end(), ' ', '*');
    if (field.dollar) {
        // The dollar sign takes the place of the character just before the first digit or sign; a
        // text that starts with one gets none.
        const std::size_t number = text.find_first_of("0123456789-+");
        if (number != std::string::npos && number > 0) text[number - 1] = '$';
    }
    // Commas come last and make the text longer than the field.
    return field.thousands ? with_thousands(text) : text;
}

class UsingFormatter {
  public:
    UsingFormatter(ScreenRuntime& rt, std::string_view format, const UsingOutput& output)
        : rt_(rt), format_(format), output_(output) {}

    void run() {
        while (item_follows()) {
            took_item_ = false;
            apply_format();
            if (!took_item_) {
                // A format without fields would repeat forever: the items are only evaluated.
                while (next_item())
                    drop_item();
            }
        }
    }

  private:
    bool item_follows() const {
        return rt_.program.Code.byte(rt_.loop.ProgramCounter) == kItemMarker;
    }

    // Evaluates the next item; false when the list has ended.
    bool next_item() {
        if (!item_follows()) return false;
        ++rt_.loop.ProgramCounter;
        evaluate_operand(rt_);
        took_item_ = true;
        return true;
    }

    void drop_item() {
        // ContextFlag 0 marks a string result, which is taken and discarded.
        if (rt_.evaluator.ContextFlag == 0) take_string_result(rt_);
    }

    // A string item as the C text it was formatted from: up to its first 0 byte.
    std::string string_item() {
        // A numeric item in a string field prints nothing.
        if (rt_.evaluator.ContextFlag != 0) return {};
        const StringTemporary item = take_string_result(rt_);
        const auto bytes = item.bytes();
        const auto end = std::find(bytes.begin(), bytes.end(), 0);
        return {bytes.begin(), end};
    }

    double number_item() {
        const double value = number_result(rt_);
        drop_item();
        return value;
    }

    bool at(char c) const { return p_ < format_.size() && format_[p_] == c; }

    // One pass over the format, ended early when a field finds no item.
    void apply_format() {
        p_ = 0;
        bool going = true;
        while (going && p_ < format_.size()) {
            std::string piece;
            while (p_ < format_.size() && kFieldCharacters.find(format_[p_]) == std::string::npos)
                piece += format_[p_++];
            const bool field = p_ < format_.size();
            NumberField number;
            // A '+' and then a ',' at the end of the literal belong to the number field. Example:
            // "x+#" prints "x" and a signed number.
            if (field && kNumberRun.find(format_[p_]) != std::string::npos) {
                number.plus = take_last(piece, '+');
                number.thousands = take_last(piece, ',');
            }
            // Example: "5_&" prints "5&" and takes no item.
            if (field && !piece.empty() && piece.back() == '_') {
                // An underscore shows the field character itself.
                piece.back() = format_[p_++];
                output_(piece);
                continue;
            }
            if (!piece.empty()) output_(piece);
            // When the field finds no item the pass ends here, and literal text after it is not
            // printed.
            if (field) going = apply_field(number);
        }
    }

    static bool take_last(std::string& piece, char c) {
        if (piece.empty() || piece.back() != c) return false;
        piece.pop_back();
        return true;
    }

    bool apply_field(NumberField& number) {
        switch (format_[p_]) {
            case '!': {
                ++p_;
                if (!next_item()) return false;
                const std::string text = string_item();
                if (!text.empty()) output_(text.substr(0, 1));
                return true;
            }
            case '&':
                ++p_;
                if (!next_item()) return false;
                output_(string_item());
                return true;
            case '\\': {
                // Without a closing backslash the field runs to the end of the format. Example:
                // two backslashes with two blanks between give width 4; a longer string is cut to
                // 4 characters, a shorter one is not padded.
                const std::size_t close = std::min(format_.find('\\', p_ + 1), format_.size());
                const std::size_t width = 2 + (close - p_ - 1);
                p_ = std::min(close + 1, format_.size());
                if (!next_item()) return false;
                output_(string_item().substr(0, width));
                return true;
            }
            default:
                return apply_number_field(number);
        }
    }

    // A run of # $ * with the commas inside it; returns the positions counted.
    int count_run(NumberField& number) {
        // A comma counts only when a run character follows it, so the comma of "##," stays
        // literal. Example: "#,###" gives 5 positions and thousands.
        int positions = 0;
        while (p_ < format_.size()) {
            const char c = format_[p_];
            const bool inner_comma = c == ',' && p_ + 1 < format_.size() &&
                                     kNumberRun.find(format_[p_ + 1]) != std::string::npos;
            if (kNumberRun.find(c) == std::string::npos && !inner_comma) break;
            number.thousands = number.thousands || c == ',';
            number.dollar = number.dollar || c == '$';
            number.asterisks = number.asterisks || c == '*';
            ++positions;
            ++p_;
        }
        return positions;
    }

    bool apply_number_field(NumberField& number) {
        number.positions = count_run(number);
        // A point after the run is part of the field even with no run after it.
        if (at('.')) {
            ++p_;
            number.decimals = count_run(number);
        }
        if (at('^')) {
            while (at('^'))
                ++p_;
            number.conversion = 'E';
        } else if (number.decimals > 0) {
            number.conversion = 'f';
        }
        // With no item left the field is used up but prints nothing.
        if (!next_item()) return false;
        output_(format_field(number, number_item()));
        return true;
    }

    ScreenRuntime& rt_;
    std::string_view format_;
    const UsingOutput& output_;
    std::size_t p_ = 0;
    bool took_item_ = false;
};

}  // namespace

void FormatUsing(ScreenRuntime& rt, std::span<const std::uint8_t> format,
                 const UsingOutput& output) {
    const auto end = std::find(format.begin(), format.end(), 0);
    const std::string text(format.begin(), end);
    UsingFormatter(rt, text, output).run();
}

}  // namespace kova
