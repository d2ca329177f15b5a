// Whole picture files read by name, as far as the largest picture block can reach.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kova {

// The name up to its first 0 byte.
std::string picture_file_name(std::span<const std::uint8_t> name);
// The file's bytes; none when it cannot be opened.
std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path);

}  // namespace kova
