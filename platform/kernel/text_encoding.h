// Conversions at the edge between program bytes and the UTF-8 text of the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 ("ANSI") bytes to UTF-8.
std::string ansi_to_utf8(std::string_view ansi);
// Code page 437 ("OEM") bytes to UTF-8; the control bytes show as their screen symbols.
std::string oem_to_utf8(std::string_view oem);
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
