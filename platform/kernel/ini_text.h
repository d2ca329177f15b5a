// INI text as WIN.INI holds it: [sections] of key=value entries, read and changed as bytes.
// Reading: section and key names in any ASCII case, blanks around names and values
// dropped, lines starting with ';' are comments, LF or CR LF line ends, the first match
// counts, a value inside matching quotes loses them. Writing keeps every byte but the ones
// it changes, and new lines end as the text's first line does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IniEntry {
    std::string key;
    std::string value;
};

std::optional<std::string> ini_value(std::string_view text, std::string_view section,
                                     std::string_view key);

// The entries of a section in text order, each key once (its first occurrence).
std::vector<IniEntry> ini_section(std::string_view text, std::string_view section);

// The text with the key set to the value: the key's line replaced where it stands, a new
// key after the section's last entry, a new section at the end. None when the entry could
// not be read back as written: a line end anywhere, ']' in the section, '=' in the key, a
// key starting with ';' or '[', an empty section or key.
std::optional<std::string> ini_with_value(std::string_view text, std::string_view section,
                                          std::string_view key, std::string_view value);

}  // namespace platform
