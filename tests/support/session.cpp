/*
 * Builds a Session around a headless platform and a Runtime bound to it, with message-box output
 * captured in log_. An image is written to a temporary file and started before the message loop
 * runs through run, run_at_most or pump_one. Free helpers assemble kasm source, format the
 * expected runtime-error box and name temporary files on drive T:.
 */
#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "host/process_start.h"
#include "tests/support/scripted_answers.h"
#include "tools/kasm/kasm.h"

namespace kova::testing {
namespace {

platform::PlatformOptions session_options(std::deque<std::string> answers, bool virtual_time) {
    platform::PlatformOptions options;
    options.virtual_time = virtual_time;
    options.script = answer_steps(std::move(answers));
    return options;
}

}  // namespace

std::vector<std::uint8_t> assemble_or_fail(std::string_view source) {
    kasm::AssembleResult result = kasm::assemble(source);
    // Every diagnostic becomes a non-fatal failure, so the test goes on with whatever image kasm
    // produced.
    for (const kasm::Diagnostic& error : result.errors) {
        ADD_FAILURE() << "kasm line " << error.line << ": " << error.message;
    }
    return result.image;
}

std::string probe_message(int line, int value) {
    return "MessageBox [*** RUNTIME ERROR ***]: Error Line/Code " + std::to_string(line) + "/" +
           std::to_string(value) + " : Simulated error code :" + std::to_string(value) + "\n";
}

std::string write_temp_file(const std::vector<std::uint8_t>& bytes, std::string_view suffix) {
    // The pid plus a process-wide counter keeps names distinct across tests in one binary and
    // across binaries running at once. For example, pid 4242 gives kova_test_4242_0.img and then
    // kova_test_4242_1.img.
    static std::atomic<int> counter{0};
    const std::string path = ::testing::TempDir() + "kova_test_" + std::to_string(::getpid()) +
                             "_" + std::to_string(counter++) + std::string(suffix);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Relies on the class's member order: log_ is built before platform_, which logs to it, and
// platform_ is built before rt_, which takes it.
Session::Session(std::deque<std::string> answers, Time time)
    : platform_(platform::Platform::headless(
          session_options(std::move(answers), time == Time::Virtual), log_)),
      rt_(*platform_) {}

Session::Session(const platform::PlatformOptions& options)
    : platform_(platform::Platform::headless(options, log_)), rt_(*platform_) {}

bool Session::start(const std::string& command_line) {
    return start_process(rt_, command_line);
}

bool Session::start_image(const std::vector<std::uint8_t>& image, const std::string& arguments) {
    const std::string path = write_temp_file(image);
    image_path_ = path;
    return start(arguments.empty() ? path : path + " " + arguments);
}

std::string Session::messages() const {
    std::string text = log_.str();
    if (image_path_.empty()) return text;
    // Searching again from the same offset is sound because the inserted word does not contain the
    // path.
    for (std::size_t at = text.find(image_path_); at != std::string::npos;
         at = text.find(image_path_, at)) {
        text.replace(at, image_path_.size(), "IMAGE");
    }
    return text;
}

void Session::use_drive_c(const std::string& folder) {
    FileSystemState& fs = rt_.files.FileSystem;
    fs.Drives = platform::DriveMap{};
    fs.Drives.folders[platform::kDriveC] = folder;
    fs.Directories = platform::DosDirectories{};
}

std::string temp_dos_name(const std::string& path) {
    return std::string(1, kTempDrive) + ":\\\\" + std::filesystem::path(path).filename().string();
}

void Session::map_temp_drive() {
    // kTempDrive - 'A' turns the letter into a drive index: 'T' gives 19.
    rt_.files.FileSystem.Drives.folders[kTempDrive - 'A'] = ::testing::TempDir();
}

bool Session::pump_one() {
    platform::MSG msg;
    if (!user().GetMessage(msg)) return false;
    user().DispatchMessage(msg);
    return true;
}

int Session::run() {
    return message_loop(rt_);
}

bool Session::run_at_most(int limit) {
    for (int i = 0; i < limit; ++i) {
        // Returns true as soon as the host asks to end at once or WM_QUIT arrives. False means
        // limit messages were dispatched and the program still runs.
        if (rt_.host.EndAtOnce || !pump_one()) return true;
    }
    return false;
}

int Session::run_image(const std::vector<std::uint8_t>& image) {
    // When the start fails, the loop is not run and the exit code the host recorded is returned
    // instead.
    if (!start_image(image)) return static_cast<int>(rt_.host.Exit);
    return run();
}

}  // namespace kova::testing
