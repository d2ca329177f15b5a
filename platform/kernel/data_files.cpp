#include "platform/kernel/data_files.h"

#include <filesystem>

#ifndef KOVA_DATA_DIR
#define KOVA_DATA_DIR "/usr/local/share/kova"
#endif

namespace platform {

std::string find_data_file(std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = executable.parent_path();
    // Installed: PREFIX/bin/kova with PREFIX/share/kova. In a build tree the executables
    // stand in the build folder or one below it, beside share/kova.
    for (const fs::path& data :
         {folder / ".." / "share" / "kova", folder / "share" / "kova", fs::path(KOVA_DATA_DIR)}) {
        const fs::path file = data / name;
        if (fs::is_regular_file(file, error)) return file.lexically_normal().string();
    }
    return {};
}

}  // namespace platform
