/*
 * Builds Options from KOVA_OPTIONS and the command-line arguments. parse_options consumes leading
 * words that start with "--": it sets flags and fields and appends ScriptSteps to one queue in the
 * order the options are met. It stops at the first other word, or just past "--".
 * parse_command_line runs it over the environment words first, which must all be options, then
 * over the arguments unless the executable is bound. Whatever is left becomes the program's
 * command line. Failures come back as OptionError messages naming the option and, where one
 * applies, a usage example.
 */
#include "host/command_line.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/kernel/text_encoding.h"

namespace kova {
namespace {

void append(std::deque<platform::ScriptStep>& script, std::deque<platform::ScriptStep> steps) {
    // The steps are appended in their own order behind those already queued, keeping the order the
    // options were given in.
    script.insert(script.end(), steps.begin(), steps.end());
}

// The steps of a --script file; the reason when it cannot be read or a line is no step.
std::variant<std::deque<platform::ScriptStep>, std::string> script_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Checked after copying, so a file that could not be opened reports this reason instead of
    // parsing empty text.
    if (!file) return "cannot read the script " + name;
    auto steps = platform::parse_script(text.str());
    if (auto* error = std::get_if<platform::ScriptError>(&steps)) {
        return "script line " + std::to_string(error->line) + ": " + error->reason;
    }
    return std::get<std::deque<platform::ScriptStep>>(std::move(steps));
}

// The steps of an option's listed items, or its error.
std::optional<OptionError> add_listed(std::deque<platform::ScriptStep>& script,
                                      platform::ScriptStep::Kind kind, const std::string& items,
                                      const std::string& usage) {
    auto steps = platform::listed_steps(kind, items);
    // The listing's own reason comes first, followed by the option's usage example.
    if (auto* reason = std::get_if<std::string>(&steps)) return OptionError{*reason + "; " + usage};
    append(script, std::get<std::deque<platform::ScriptStep>>(std::move(steps)));
    return std::nullopt;
}

// Consumes the options at the front of `words`; returns the index of the first other word.
std::variant<std::size_t, OptionError> parse_options(const std::vector<std::string>& words,
                                                     Options& options) {
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        // "--" ends the options, so the next word is the program even if it starts with "--".
        if (word == "--") return i + 1;
        // rfind at position 0 tests for the prefix. The first word without "--" is the program
        // name.
        if (word.rfind("--", 0) != 0) break;
        if (word == "--headless") {
            options.headless = true;
        } else if (word == "--virtual-time") {
            options.virtual_time = true;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--answer" || word == "--menu") {
            const bool answer = word == "--answer";
            const std::string usage =
                answer ? "--answer needs button ids or dialog steps, as in --answer 6,OK:data.txt"
                       : "--menu needs choices, as in --menu \"File>Open,#202\"";
            // ++i moves to the value word, and running out of words is an error.
            if (++i == words.size()) return OptionError{usage};
            const auto kind =
                answer ? platform::ScriptStep::Kind::Answer : platform::ScriptStep::Kind::Menu;
            if (auto error = add_listed(options.script, kind, words[i], usage)) return *error;
        } else if (word == "--screenshot") {
            if (++i == words.size() || words[i].empty()) {
                return OptionError{"--screenshot needs a file name, as in --screenshot shot.png"};
            }
            options.screenshot = words[i];
        } else if (word == "--scale") {
            int& scale = options.scale;
            // A missing value becomes an empty string, which from_chars rejects.
            const std::string value = ++i == words.size() ? "" : words[i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), scale);
            // The whole word must be a number. "2x" fails because end stops short, and 9 fails the
            // range check.
            if (error != std::errc() || end != value.data() + value.size() || scale < 1 ||
                scale > 8) {
                return OptionError{"--scale needs a whole number from 1 to 8, as in --scale 2"};
            }
        } else if (word == "--audio-out" || word == "--print-to") {
            if (++i == words.size() || words[i].empty()) {
                return OptionError{word + " needs a file name"};
            }
            (word == "--audio-out" ? options.audio_out : options.print_to) = words[i];
        } else if (word == "--trace") {
            options.trace = true;
        } else if (word.starts_with("--trace=")) {
            options.trace = true;
            // Everything after "=" is the file name, so "--trace=" alone is an error.
            options.trace_file = word.substr(std::string_view("--trace=").size());
            if (options.trace_file.empty()) {
                return OptionError{"--trace= needs a file name, as in --trace=run.log"};
            }
        } else if (word == "--tty") {
            options.tty = true;
            // --tty always implies --headless, even when --headless is not given.
            options.headless = true;
        } else if (word == "--keys") {
            if (++i == words.size()) return OptionError{"--keys needs the text to type"};
            // The text is unescaped, converted from UTF-8 to ANSI, and then split into one step
            // per key.
            append(options.script,
                   platform::key_steps(platform::utf8_to_ansi(platform::unescape_keys(words[i]))));
        } else if (word == "--script") {
            if (++i == words.size() || words[i].empty()) {
                return OptionError{"--script needs a file name, as in --script steps.txt"};
            }
            auto steps = script_file(words[i]);
            if (auto* reason = std::get_if<std::string>(&steps)) return OptionError{*reason};
            append(options.script, std::get<std::deque<platform::ScriptStep>>(std::move(steps)));
        } else {
            // Any other word starting with "--" is rejected, not taken as the program.
            return OptionError{"unknown option " + word};
        }
    }
    // Equals words.size() when every word was an option.
    return i;
}

std::vector<std::string> split_blanks(const std::string& text) {
    // Words split at whitespace with no quoting, so an option value given in KOVA_OPTIONS cannot
    // contain blanks.
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

std::variant<Options, OptionError> parse_command_line(const std::vector<std::string>& args,
                                                      const std::string& env_options, bool bound) {
    Options options;
    const std::vector<std::string> env_words = split_blanks(env_options);
    // Parsed before the arguments, so the environment's steps sit ahead of the arguments' steps in
    // the queue, and a later single-value option from the arguments replaces the environment's
    // value.
    auto env_result = parse_options(env_words, options);
    if (auto* error = std::get_if<OptionError>(&env_result)) {
        return OptionError{"KOVA_OPTIONS: " + error->message};
    }
    // A leftover word would be a program name, which the environment may not supply.
    if (std::get<std::size_t>(env_result) != env_words.size()) {
        return OptionError{"KOVA_OPTIONS holds only options"};
    }

    std::size_t first = 0;
    // A bound executable leaves first at 0, so every argument goes to the program.
    if (!bound) {
        auto result = parse_options(args, options);
        if (auto* error = std::get_if<OptionError>(&result)) return *error;
        first = std::get<std::size_t>(result);
    }
    for (std::size_t i = first; i < args.size(); ++i) {
        // For example, words PROG, a and b give "PROG a b".
        if (i > first) options.command_line += ' ';
        options.command_line += args[i];
    }
    // A bound executable always has its program; otherwise a word must remain after the options.
    options.has_program = bound || first < args.size();
    return options;
}

std::string usage_text() {
    return "usage: kova [options] PROGRAM [ARGUMENTS...]\n"
           "Runs a compiled BASIC ProgramImage.\n"
           "\n"
           "  --headless        run without a display; the text screen goes to stdout at exit\n"
           "  --answer A[,A...] answer message boxes with button ids (1 OK, 2 Cancel, 3 Abort,\n"
           "                    4 Retry, 5 Ignore, 6 Yes, 7 No) and the file-open dialog\n"
           "                    with steps (OK:NAME, OK, Cancel, select:ENTRY, open:ENTRY)\n"
           "  --menu C[,C...]   click menu choices (TITLE>ITEM, TITLE or #ID) when idle\n"
           "  --virtual-time    timers fire at once, in order, on a virtual clock\n"
           "  --keys TEXT       type TEXT one key at a time as the program asks for keys\n"
           "                    (\\r Enter, \\t Tab, \\e Esc, \\b Backspace, \\\\ a backslash)\n"
           "  --script FILE     take the steps of FILE one at a time as the program waits:\n"
           "                    type TEXT, key NAME, click N [K], dblclick N [K], clickat X Y,\n"
           "                    close, answer ITEM, menu CHOICE\n"
           "  Keys, answers, menu choices and script steps form one queue, in the order\n"
           "  the options are given, then --tty's standard input; each step waits at the\n"
           "  front until its taker asks.\n"
           "  --screenshot FILE save the main window's client area as a PNG file at exit\n"
           "  --scale N         show desktop windows N times enlarged (1 to 8; the default\n"
           "                    leaves at least 1280 x 960 of desktop)\n"
           "  --audio-out FILE.wav  record every tone the program sounds, on its clock\n"
           "  --print-to FILE.pdf   print every job into this PDF file (later ones FILE-2.pdf...)\n"
           "  --tty             run a text program in the terminal: headless, what it prints\n"
           "                    goes to stdout as it happens, INPUT and INKEY$ read stdin\n"
           "  --trace[=FILE]    write every statement executed (line, offset, opcode) to\n"
           "                    stderr or to FILE\n"
           "  --help            show this text\n"
           "  --version         show kova's version\n"
           "\n"
           "Options may also be given in the environment variable KOVA_OPTIONS.\n";
}

}  // namespace kova
