// A headless kova in the test process: a fresh platform on a virtual clock and a fresh
// runtime, with the message boxes collected in `log`.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace kova::testing {

// Assembles kasm source; the test fails on assembly errors.
std::vector<std::uint8_t> assemble_or_fail(std::string_view source);

// The message box of an untrapped ERROR value at a line: how programs show a number.
std::string probe_message(int line, int value);

// Writes bytes to a new file in the test's temporary folder and returns its path.
std::string write_temp_file(const std::vector<std::uint8_t>& bytes,
                            std::string_view suffix = ".img");

// Programs under test reach the temporary folder as drive T:. The DOS name of a file there,
// as kasm text.
constexpr char kTempDrive = 'T';
std::string temp_dos_name(const std::string& path);

class Session {
  public:
    enum class Time { Virtual, Real };

    explicit Session(std::deque<std::string> answers = {}, Time time = Time::Virtual);
    explicit Session(const platform::PlatformOptions& options);

    // Starts kova with a command line; false when the process ended at once.
    bool start(const std::string& command_line);
    bool start_image(const std::vector<std::uint8_t>& image, const std::string& arguments = "");
    // Dispatches one message; false at WM_QUIT.
    bool pump_one();
    // Runs the message loop to its end and returns the exit status.
    int run();
    // Dispatches at most `limit` messages; false when the program is still running.
    bool run_at_most(int limit);

    // Starts and runs a program to its end; returns the exit status.
    int run_image(const std::vector<std::uint8_t>& image);
    int run_source(std::string_view source) { return run_image(assemble_or_fail(source)); }

    // Makes the folder the only drive, C:, with the current folder at its root.
    void use_drive_c(const std::string& folder);
    // Maps drive T: to the temporary folder, keeping the other drives.
    void map_temp_drive();

    // What kova showed, an image started by start_image named IMAGE: its temporary file's
    // name differs from session to session.
    std::string messages() const;
    Runtime& rt() { return rt_; }
    platform::WindowManager& user() { return platform_->user(); }
    platform::HeadlessBackend& headless() { return *platform_->headless_input(); }
    platform::Milliseconds now() const { return platform_->clock().now(); }

  private:
    std::ostringstream log_;
    std::string image_path_;
    std::unique_ptr<platform::Platform> platform_;
    Runtime rt_;
};

}  // namespace kova::testing
