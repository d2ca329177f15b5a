/*
 * Turns script text and option lists into queues of ScriptStep. parse_script splits the text into
 * lines, skips blank and '#' lines, and hands each line, with its leading blanks cut, to
 * parse_line. parse_line picks a step kind by the line's first word and returns either the steps
 * or a reason. A type line becomes one Character step per byte once unescape_keys has turned
 * escapes into bytes. Answers are checked by answer_fault both here and in listed_steps, which
 * builds the comma-separated lists of options. The first bad line stops the parse and reports its
 * number and reason, and the steps parsed before it are dropped.
 */
#include "platform/user/scripted_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

namespace platform {
namespace {

// One name a key line can use: the virtual key pressed, the character it also types, and whether
// Shift is held around it.
struct KeyName {
    std::string_view name;
    WPARAM key;
    std::uint8_t ch;  // 0: the key types no character
    bool shift;
};

// parse_line matches these names exactly and with case.
constexpr std::array<KeyName, 15> kKeyNames{{
    {"Enter", VK_RETURN, '\r', false},
    {"Esc", VK_ESCAPE, 27, false},
    {"Tab", VK_TAB, '\t', false},
    {"Shift+Tab", VK_TAB, 0, true},
    {"Space", VK_SPACE, ' ', false},
    {"Backspace", VK_BACK, '\b', false},
    {"Delete", VK_DELETE, 0, false},
    {"Up", VK_UP, 0, false},
    {"Down", VK_DOWN, 0, false},
    {"Left", VK_LEFT, 0, false},
    {"Right", VK_RIGHT, 0, false},
    {"Home", VK_HOME, 0, false},
    {"End", VK_END, 0, false},
    {"PageUp", VK_PRIOR, 0, false},
    {"PageDown", VK_NEXT, 0, false},
}};

// Splits on any whitespace, so runs of blanks give no empty words.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// True only when the whole word is a decimal int; an empty word, "12x", "+3" or a value too large
// for int all fail.
bool number_of(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// Strips spaces and tabs at both ends; a text of blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The rest of the line after its verb.
std::string_view argument_of(std::string_view line, std::string_view verb) {
    // The verb must open the line, because only its length is skipped; min keeps substr in range.
    return trimmed(line.substr(std::min(line.size(), verb.size())));
}

// The step of one line, or the reason it is none.
std::variant<std::deque<ScriptStep>, std::string> parse_line(std::string_view line, int number) {
    // parse_script only passes lines whose first character is not a blank, so words always has a
    // first word.
    const std::vector<std::string> words = words_of(line);
    const std::string& verb = words.front();
    if (verb == "type") {
        // Exactly one character after "type" is skipped, so further blanks are typed: "type  a"
        // types a space and then a. A bare "type" yields an empty rest.
        const std::size_t start = line.find("type") + 4;
        const std::string_view rest = start < line.size() ? line.substr(start + 1) : "";
        if (rest.empty()) return std::string("type needs the text to type");
        return key_steps(unescape_keys(rest), number);
    }
    ScriptStep step;
    step.line = number;
    // Answers and menu choices keep the rest of the line, inner blanks included.
    if (verb == "answer" || verb == "menu") {
        step.kind = verb == "answer" ? ScriptStep::Kind::Answer : ScriptStep::Kind::Menu;
        step.text = argument_of(line, verb);
        if (step.text.empty())
            return verb + " needs " + (verb == "menu" ? "a choice" : "an answer");
        if (step.kind == ScriptStep::Kind::Answer) {
            if (auto fault = answer_fault(step.text)) return *fault;
        }
        return std::deque<ScriptStep>{step};
    }
    if (verb == "key") {
        // Exactly one name must follow; "Shift+Tab" counts as one word because it has no blank.
        if (words.size() != 2) return std::string("key needs one key name");
        for (const KeyName& name : kKeyNames) {
            if (name.name == words[1]) {
                step.kind = ScriptStep::Kind::Key;
                step.key = name.key;
                step.ch = name.ch;
                step.shift = name.shift;
                return std::deque<ScriptStep>{step};
            }
        }
        return "no key is called " + words[1];
    }
    if (verb == "click" || verb == "dblclick") {
        step.kind = verb == "click" ? ScriptStep::Kind::Click : ScriptStep::Kind::DoubleClick;
        if (words.size() < 2 || words.size() > 3 || !number_of(words[1], step.control) ||
            (words.size() == 3 && !number_of(words[2], step.item))) {
            return verb + " needs a control number and may have an item number";
        }
        // Control numbers run from 0 to 98. item stays 0 when no item is given, which
        // click_control treats as the control's middle.
        if (step.control < 0 || step.control > 98) return std::string("no control has that number");
        if (words.size() == 3 && step.item < 1) return std::string("items count from 1");
        return std::deque<ScriptStep>{step};
    }
    if (verb == "clickat") {
        step.kind = ScriptStep::Kind::ClickAt;
        // Both coordinates must be whole ints; no range is checked.
        if (words.size() != 3 || !number_of(words[1], step.at.x) ||
            !number_of(words[2], step.at.y)) {
            return std::string("clickat needs x and y");
        }
        return std::deque<ScriptStep>{step};
    }
    if (verb == "close") {
        if (words.size() != 1) return std::string("close takes nothing more");
        step.kind = ScriptStep::Kind::Close;
        return std::deque<ScriptStep>{step};
    }
    return "no step is called " + verb;
}

}  // namespace

// Lengths must match. Each byte pair is compared through std::tolower on its unsigned value, so
// bytes above 127 are never passed as negatives.
bool equal_ignoring_case(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool starts_ignoring_case(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && equal_ignoring_case(text.substr(0, word.size()), word);
}

// Numbers are tried first, so "0" or "8" is refused with the id list. Then OK, Cancel and anything
// starting with OK: pass, even a bare "OK:". select: and open: need at least one character after
// the colon.
std::optional<std::string> answer_fault(std::string_view answer) {
    constexpr int kLastButton = 7;  // No
    int id = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), id);
    if (error == std::errc() && end == answer.data() + answer.size()) {
        if (id >= 1 && id <= kLastButton) return std::nullopt;
        return "no button has the id " + std::string(answer) +
               " (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No)";
    }
    if (equal_ignoring_case(answer, "ok") || equal_ignoring_case(answer, "cancel") ||
        starts_ignoring_case(answer, "ok:")) {
        return std::nullopt;
    }
    for (std::string_view click : {"select:", "open:"}) {
        if (!starts_ignoring_case(answer, click)) continue;
        if (answer.size() > click.size()) return std::nullopt;
        return std::string(click) + " needs the entry as the list shows it";
    }
    return "no message box or dialog takes the answer " + std::string(answer) +
           " (a button id, OK, Cancel, OK:NAME, select:ENTRY or open:ENTRY)";
}

// Splits at every comma, so an empty list, "a,,b" or a trailing comma gives an empty item and
// fails the whole list.
std::variant<std::deque<ScriptStep>, std::string> listed_steps(ScriptStep::Kind kind,
                                                               std::string_view items) {
    std::deque<ScriptStep> steps;
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(items.find(',', start), items.size());
        ScriptStep step;
        step.kind = kind;
        const std::string_view item = items.substr(start, comma - start);
        // A menu choice is logged as written; its words are matched without outer blanks.
        step.text = kind == ScriptStep::Kind::Answer ? trimmed(item) : item;
        // The check uses the trimmed item, so an item of blanks only also fails.
        if (trimmed(item).empty()) return std::string("an item is empty");
        if (kind == ScriptStep::Kind::Answer) {
            if (auto fault = answer_fault(step.text)) return *fault;
        }
        steps.push_back(std::move(step));
        // The last item is the one with no comma after it; otherwise start moves just past the
        // comma.
        if (comma == items.size()) return steps;
        start = comma + 1;
    }
}

// Looks one character ahead. A backslash before r, t, e, b or another backslash becomes one byte
// and consumes both characters. Other pairs and a trailing backslash are copied. Example: the
// characters \\t give a backslash and then t, not a Tab.
std::string unescape_keys(std::string_view text) {
    std::string keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        const char* escaped = nullptr;
        switch (next) {
            case 'r':
                escaped = "\r";
                break;
            case 't':
                escaped = "\t";
                break;
            case 'e':
                escaped = "\x1b";
                break;
            case 'b':
                escaped = "\b";
                break;
            case '\\':
                escaped = "\\";
                break;
            default:
                break;
        }
        if (text[i] == '\\' && escaped) {
            keys += escaped;
            ++i;
        } else {
            keys += text[i];
        }
    }
    return keys;
}

// Every byte, control bytes included, becomes a Character step carrying the script line; kind
// keeps its Character default.
std::deque<ScriptStep> key_steps(std::string_view ansi, int line) {
    std::deque<ScriptStep> steps;
    for (char c : ansi) {
        ScriptStep step;
        step.ch = static_cast<std::uint8_t>(c);
        step.line = line;
        steps.push_back(step);
    }
    return steps;
}

// Skipped lines are counted too, so an error names the line as it stands in the text. A trailing
// carriage return is dropped, so CRLF text parses the same as LF text.
std::variant<std::deque<ScriptStep>, ScriptError> parse_script(std::string_view text) {
    std::deque<ScriptStep> steps;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        auto parsed = parse_line(std::string_view(line).substr(first), number);
        if (auto* reason = std::get_if<std::string>(&parsed)) return ScriptError{number, *reason};
        for (ScriptStep& step : std::get<std::deque<ScriptStep>>(parsed))
            steps.push_back(step);
    }
    return steps;
}

}  // namespace platform
