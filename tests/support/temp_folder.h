// A fresh folder in the test's temporary area, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kova::testing {

// Owns one folder made by mkdtemp and deletes its whole tree when destroyed. Copying is deleted so
// that two owners never remove the same folder.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "kova_folder_XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkdtemp fills in the XXXXXX in place, so it needs a writable, null-terminated buffer. On
        // failure path_ stays empty.
        path_ = mkdtemp(name.data()) ? std::filesystem::path(name.data()) : std::filesystem::path{};
    }
    ~TempFolder() {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Gives the full path of an entry as a string, for example folder / "a.txt".
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

    // Writes a file below the folder, making the folders on the way.
    void write(std::string_view name, std::string_view bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void make_folder(std::string_view name) const {
        std::filesystem::create_directories(path_ / name);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace kova::testing
