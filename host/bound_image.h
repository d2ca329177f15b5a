// A bound executable is kova with a ProgramImage appended and a trailer behind it:
// the image's file offset (u64, little-endian) and the eight bytes "KOVABIND".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kova {

inline constexpr std::size_t kBoundTrailerSize = 16;

// The image offset recorded in the trailer of `path`, if it is a bound executable.
std::optional<std::uint64_t> read_bound_image_offset(const std::string& path);

std::string make_bound_trailer(std::uint64_t image_offset);

// What an executable carries behind its own program: nothing, an image with a sound
// trailer, or bytes whose trailer is damaged (cut short, overwritten, pointing elsewhere).
struct ExecutableBinding {
    enum class State { Plain, Bound, Damaged };
    State state = State::Plain;
    std::uint64_t image_offset = 0;
};
ExecutableBinding read_executable_binding(const std::string& path);

// The path of the running executable, found through the kernel, not the current folder.
std::string own_executable_path();

}  // namespace kova
