/*
 * Makes an empty, uniquely named temporary file and returns its path.
 */
#include "platform/kernel/temp_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace platform {

std::string GetTempFileName(std::string_view prefix) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    const std::string suffix = ".TMP";
    std::string pattern = (folder / std::string(prefix)).string() + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps fills the six X's and keeps the four suffix bytes; the descriptor is closed so only
    // the name is returned.
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {};
    close(fd);
    return std::string(buffer.data());
}

}  // namespace platform
