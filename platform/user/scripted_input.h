// Scripted input: the keys of --keys, then the steps of a --script file, in one queue
// that the message loops take from, one step whenever the program waits and nothing
// else is to be done.
#pragma once

#include <cstdint>
#include <deque>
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
    };
    Kind kind = Kind::Character;
    std::uint8_t ch = 0;
    WPARAM key = 0;
    bool shift = false;
    int control = 0;
    int item = 0;
    POINT at;
    int line = 0;  // of the script; 0 for a key of --keys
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

// One step a line; empty lines and lines starting with '#' are skipped.
std::variant<std::deque<ScriptStep>, ScriptError> parse_script(std::string_view text);

}  // namespace platform
