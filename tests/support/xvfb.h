// Helpers of the end-to-end tests on a private X server: finding programs, running
// commands, the server itself, and environment variables set for a while.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gdi/gdi_types.h"

namespace kova::testing {

// Whether a program can be found on the PATH.
bool on_path(const std::string& program);
// Runs a command to its end and returns what it printed.
std::string run(const std::string& command);
std::string first_line(const std::string& text);

// An X server of our own on a display number it picks itself; its screen is also kept
// in a file in XWD format, which serves as the screenshot.
class Xvfb {
  public:
    // `screen` is WIDTHxHEIGHTxDEPTH.
    explicit Xvfb(const std::string& screen = "800x600x24");
    ~Xvfb();
    const std::string& display() const { return display_; }

    // The colour of a screen pixel, from the server's frame buffer file.
    std::optional<platform::COLORREF> pixel(int x, int y) const;

  private:
    std::filesystem::path folder_;
    pid_t pid_ = 0;
    std::string display_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace kova::testing
