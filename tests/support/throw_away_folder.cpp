/*
 * Makes a fresh folder under the system temporary directory and turns it into a program run's
 * whole machine. The constructor records the current folder and environment. clear() restores that
 * environment, sets KOVA_HOME and TMPDIR into the folder, empties it and moves into its C
 * subfolder. The destructor undoes this in order: back to the old folder, back to the old
 * environment, then the tree is removed.
 */
#include "tests/support/throw_away_folder.h"

#include <stdlib.h>

#include <stdexcept>

extern char** environ;

namespace kova::testing {
namespace {

std::vector<std::string> current_environment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

void set_environment(const std::vector<std::string>& entries) {
    ::clearenv();
    for (const std::string& entry : entries) {
        // Each entry is split at its first '=', so a value that contains '=' keeps it.
        const auto equals = entry.find('=');
        ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

}  // namespace

ThrowAwayFolder::ThrowAwayFolder()
    : previous_folder_(std::filesystem::current_path()),
      previous_environment_(current_environment()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kova-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    clear();
}

ThrowAwayFolder::~ThrowAwayFolder() {
    std::error_code error;
    std::filesystem::current_path(previous_folder_, error);
    set_environment(previous_environment_);
    std::filesystem::remove_all(path_, error);
}

void ThrowAwayFolder::clear() {
    set_environment(previous_environment_);
    ::setenv("KOVA_HOME", (path_ / "home").c_str(), 1);
    ::setenv("TMPDIR", path_.c_str(), 1);
    // Moving up to the folder first lets the old C be removed even when it was the current folder.
    std::filesystem::current_path(path_);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error))
        std::filesystem::remove_all(entry.path(), error);
    std::filesystem::create_directory(path_ / "home");
    std::filesystem::create_directory(path_ / "C");
    std::filesystem::current_path(path_ / "C");
}

platform::PlatformOptions ThrowAwayFolder::options() const {
    platform::PlatformOptions options;
    options.virtual_time = true;
    options.confined = true;
    options.print_to = (path_ / "PRINT.PDF").string();
    return options;
}

}  // namespace kova::testing
