#include "host/bound_image.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace kova {
namespace {

constexpr std::string_view kMagic = "KOVABIND";

}  // namespace

std::optional<std::uint64_t> read_bound_image_offset(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < static_cast<std::streamoff>(kBoundTrailerSize)) return std::nullopt;
    std::array<char, kBoundTrailerSize> trailer{};
    file.seekg(size - static_cast<std::streamoff>(kBoundTrailerSize));
    if (!file.read(trailer.data(), trailer.size())) return std::nullopt;
    if (std::string_view(trailer.data() + 8, 8) != kMagic) return std::nullopt;
    std::uint64_t offset = 0;
    for (int i = 7; i >= 0; --i)
        offset = (offset << 8) | static_cast<std::uint8_t>(trailer[i]);
    if (offset > static_cast<std::uint64_t>(size) - kBoundTrailerSize) return std::nullopt;
    return offset;
}

std::string make_bound_trailer(std::uint64_t image_offset) {
    std::string trailer;
    for (int i = 0; i < 8; ++i)
        trailer += static_cast<char>((image_offset >> (8 * i)) & 0xFF);
    trailer += kMagic;
    return trailer;
}

std::string own_executable_path() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace kova
