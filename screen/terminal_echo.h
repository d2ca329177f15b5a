// In terminal mode what the program prints, and what INPUT reads, also goes to a stream
// as UTF-8 as it happens: the screen's output for pipes and scripts.
#pragma once

#include <cstdio>
#include <string_view>

namespace kova {

struct ScreenRuntime;

struct TerminalEcho {
    std::FILE* Out = nullptr;  // none: no terminal mode
    bool Typing = false;       // typed keys are echoed too: the input is no terminal
};

// Code page 437 text the program printed at the cursor.
void echo_printed(ScreenRuntime& rt, std::string_view oem);
// The program ended a line, or the cursor moved to the next row of output.
void echo_line_end(ScreenRuntime& rt);
// The cursor moved right by `cells` blanks on the same row.
void echo_blanks(ScreenRuntime& rt, int cells);
// A key typed into INPUT, and the erasing of one. Enter ends no line: the cursor stays
// on its row until the program ends the line.
void echo_typed(ScreenRuntime& rt, std::string_view oem);
void echo_erased(ScreenRuntime& rt);

}  // namespace kova
