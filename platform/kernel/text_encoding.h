// Conversions at the edge between program bytes and the UTF-8 text of the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 ("ANSI") bytes to UTF-8.
std::string ansi_to_utf8(std::string_view ansi);
// Code page 437 ("OEM") bytes to UTF-8; the control bytes show as their screen symbols.
std::string oem_to_utf8(std::string_view oem);
// File names: code page 437 bytes to UTF-8, with the ASCII range kept as it is.
std::string oem_name_to_utf8(std::string_view oem);
// A UTF-8 name back to code page 437; none when a character has no byte there.
std::optional<std::string> utf8_name_to_oem(std::string_view utf8);
// DOS upper case in code page 437: ASCII letters and the accented letters that have a
// capital in the code page.
std::uint8_t oem_upper(std::uint8_t byte);
// UTF-8 to Windows-1252; characters outside it become '?'.
std::string utf8_to_ansi(std::string_view utf8);

char32_t ansi_to_unicode(std::uint8_t byte);
char32_t oem_to_unicode(std::uint8_t byte);
// The nearest byte of the other code page: the same character, else the letter without
// its accent or a similar line drawing, else '?'.
std::uint8_t ansi_to_oem(std::uint8_t byte);
std::uint8_t oem_to_ansi(std::uint8_t byte);
// The keyboard driver's conversions, in place.
void AnsiToOem(std::string& text);
void OemToAnsi(std::string& text);

}  // namespace platform
