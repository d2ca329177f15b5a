// Scripted input: the keys of --keys, the answers of --answer, the menu choices of --menu,
// the steps of a --script file and a terminal's typed lines, in one queue taken in order:
// a key when the program asks for one or waits, a menu choice whenever kova is idle, an
// answer when a message box or a dialog asks. A step of another kind at the front waits.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/types.h"

namespace platform {

struct ScriptStep {
    enum class Kind {
        Character,    // ch typed as its keys
        Key,          // key pressed, with Shift when `shift`
        Click,        // control `control` of the current window; item `item` from 1, or 0
        DoubleClick,  // the same, twice in a row
        ClickAt,      // the client point `at` of the current window
        Close,        // the current window's close box
        Answer,       // `text` answers the next message box or dialog step
        Menu,         // `text` is a menu choice: TITLE>ITEM, TITLE or #ID
    };
    Kind kind = Kind::Character;
    std::uint8_t ch = 0;
    WPARAM key = 0;
    bool shift = false;
    int control = 0;
    int item = 0;
    POINT at;
    std::string text;
    int line = 0;  // of the script; 0 for a step of an option

    // Keys, clicks and closes go to windows; answers and menu choices have their takers.
    bool is_input() const { return kind != Kind::Answer && kind != Kind::Menu; }
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// `\r` Enter, `\t` Tab, `\e` Esc, `\b` Backspace, `\\` a backslash; any other backslash
// stays as it is.
std::string unescape_keys(std::string_view text);

// The keys of the text, one step each.
std::deque<ScriptStep> key_steps(std::string_view ansi, int line = 0);

// Words of the scripted answers, compared without case.
bool equal_ignoring_case(std::string_view text, std::string_view word);
bool starts_ignoring_case(std::string_view text, std::string_view word);

// Why an answer fits no message box and no file-open dialog; none when it fits: a button
// id 1 to 7 (OK, Cancel, Abort, Retry, Ignore, Yes, No), OK, Cancel, OK:NAME,
// select:ENTRY or open:ENTRY (words in any case).
std::optional<std::string> answer_fault(std::string_view answer);

// The comma-separated items of --answer (Kind::Answer) or --menu (Kind::Menu) as steps;
// the reason when an item is empty or no answer.
std::variant<std::deque<ScriptStep>, std::string> listed_steps(ScriptStep::Kind kind,
                                                               std::string_view items);

// One step a line; empty lines and lines starting with '#' are skipped.
std::variant<std::deque<ScriptStep>, ScriptError> parse_script(std::string_view text);

}  // namespace platform
