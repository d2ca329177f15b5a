// Profile files on disk, and WIN.INI: kova's own settings and the programs' entries. Every
// call reads the file anew; a write replaces the file whole, so readers never see half of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file's text; none when it cannot be read.
std::optional<std::string> read_profile_text(const std::string& path);

std::optional<std::string> GetPrivateProfileString(const std::string& path,
                                                   std::string_view section, std::string_view key);

// False when the entry is refused (see ini_with_value) or the file cannot be replaced.
bool WritePrivateProfileString(const std::string& path, std::string_view section,
                               std::string_view key, std::string_view value);

// kova's folder: $KOVA_HOME, else $XDG_CONFIG_HOME/kova, else ~/.config/kova.
std::string GetWindowsDirectory();

// WIN.INI in kova's folder, made with commented defaults when it does not exist yet.
std::string win_ini_path();

std::optional<std::string> GetProfileString(std::string_view section, std::string_view key);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

}  // namespace platform
