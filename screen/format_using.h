// PRINT USING: a format string applied to a list of items, for the screen and for files.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace kova {

struct ScreenRuntime;

// Where the formatted pieces go, in order.
using UsingOutput = std::function<void(std::string_view piece)>;

// Applies `format` to the items at the ProgramCounter, each the byte 0x45 and an
// expression, using the format again from its start while items remain; stops where
// a field finds no item. Leaves the ProgramCounter on the first byte after the items.
void FormatUsing(ScreenRuntime& rt, std::span<const std::uint8_t> format,
                 const UsingOutput& output);

}  // namespace kova
