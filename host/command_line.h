// kova's own options and the program's command line.
#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "platform/user/scripted_input.h"

namespace kova {

struct Options {
    bool headless = false;
    bool virtual_time = false;
    // --keys, --answer, --menu and the steps of --script files, in the order given.
    std::deque<platform::ScriptStep> script;
    std::string screenshot;  // PNG file for the main window's client area at exit
    int scale = 0;           // desktop windows enlarged this many times; 0 picks one
    std::string audio_out;   // WAV file recording the program's tones
    std::string print_to;    // PDF file taking every print job
    bool trace = false;      // every statement to stderr, or to `trace_file`
    std::string trace_file;
    bool tty = false;  // headless, printing to stdout and reading stdin as it happens
    bool help = false;
    bool version = false;
    // PROGRAM and its ARGUMENTS joined by single blanks, as the program receives them.
    std::string command_line;
    bool has_program = false;
};

struct OptionError {
    std::string message;
};

// `env_options` is the text of KOVA_OPTIONS. A bound executable takes no options from its
// arguments: they all belong to the program.
std::variant<Options, OptionError> parse_command_line(const std::vector<std::string>& args,
                                                      const std::string& env_options, bool bound);

std::string usage_text();

}  // namespace kova
