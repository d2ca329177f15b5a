// The text screen as the host's text: what a headless run writes to stdout at its end.
#pragma once

#include <string>

namespace kova {

struct TextScreenState;

// Rows 1 to LastRow as UTF-8 lines, each without its trailing blanks, and without the
// empty rows at the end.
std::string screen_text(const TextScreenState& screen);

}  // namespace kova
