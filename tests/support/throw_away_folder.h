// A fresh temporary folder that a program run treats as its whole machine: drive C: (the
// only drive, and the current folder), kova's folder with its WIN.INI (KOVA_HOME), the
// temporary files (TMPDIR) and the print jobs all lie in it, and the run is confined (no
// other programs, no serial devices). For programs nobody trusts: random images, fuzzing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kova::testing {

class ThrowAwayFolder {
  public:
    ThrowAwayFolder();
    // The folder goes with everything in it; the current folder and the environment are
    // put back as they were.
    ~ThrowAwayFolder();
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Empties the folder and puts back the environment a program changed, for the next run.
    void clear();
    // A headless run on the virtual clock, confined, printing into the folder.
    platform::PlatformOptions options() const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_folder_;
    std::vector<std::string> previous_environment_;
};

}  // namespace kova::testing
