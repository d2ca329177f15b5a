/*
 * Turns program strings into file names and reads a picture file's bytes, resolving names the same
 * way device files are resolved.
 */
#include "pictures/picture_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "devices/file_names.h"
#include "pictures/bmp_reader.h"

namespace kova {

std::string picture_file_name(std::span<const std::uint8_t> name) {
    // Stops at the first zero byte; without one, the whole span is the name.
    return std::string(name.begin(), std::find(name.begin(), name.end(), 0));
}

std::optional<std::vector<std::uint8_t>> read_picture_file(DeviceRuntime& rt,
                                                           const std::string& name) {
    const platform::ResolvedName resolved = resolve_name(rt, name);
    std::error_code error;
    // Missing files and directories give nullopt, and error_code keeps the filesystem check from
    // throwing.
    if (name_error(resolved) != 0 || !std::filesystem::is_regular_file(resolved.path, error))
        return std::nullopt;
    std::ifstream in(resolved.path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The file is read byte by byte; a longer file gives only its first kMaxDibBlock + 1024 bytes,
    // not nullopt.
    std::istreambuf_iterator<char> from(in), end;
    // A little beyond the largest block, so that a larger one is seen to be too large.
    for (std::uint64_t n = 0; from != end && n < kMaxDibBlock + 1024; ++from, ++n)
        bytes.push_back(static_cast<std::uint8_t>(*from));
    return bytes;
}

}  // namespace kova
