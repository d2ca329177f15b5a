// Picture files the program names, found through its drives and current folders, and read
// whole as far as the largest picture block can reach.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kova {

struct DeviceRuntime;

// The name up to its first 0 byte.
std::string picture_file_name(std::span<const std::uint8_t> name);
// The bytes of the file a program's name stands for; none for a name on no drive, a
// device, or a file that cannot be opened.
std::optional<std::vector<std::uint8_t>> read_picture_file(DeviceRuntime& rt,
                                                           const std::string& name);

}  // namespace kova
