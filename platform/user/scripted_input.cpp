#include "platform/user/scripted_input.h"

#include <array>
#include <charconv>
#include <sstream>
#include <vector>

namespace platform {
namespace {

struct KeyName {
    std::string_view name;
    WPARAM key;
    std::uint8_t ch;  // 0: the key types no character
    bool shift;
};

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

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool number_of(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// The step of one line, or the reason it is none.
std::variant<std::deque<ScriptStep>, std::string> parse_line(std::string_view line, int number) {
    const std::vector<std::string> words = words_of(line);
    const std::string& verb = words.front();
    if (verb == "type") {
        const std::size_t start = line.find("type") + 4;
        const std::string_view rest = start < line.size() ? line.substr(start + 1) : "";
        if (rest.empty()) return std::string("type needs the text to type");
        return key_steps(unescape_keys(rest), number);
    }
    ScriptStep step;
    step.line = number;
    if (verb == "key") {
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
        if (step.control < 0 || step.control > 98) return std::string("no control has that number");
        if (words.size() == 3 && step.item < 1) return std::string("items count from 1");
        return std::deque<ScriptStep>{step};
    }
    if (verb == "clickat") {
        step.kind = ScriptStep::Kind::ClickAt;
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
