// kova: runs a ProgramImage, or the image bound behind this executable.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/bound_image.h"
#include "host/command_line.h"
#include "host/process_start.h"
#include "host/terminal_mode.h"
#include "platform/platform.h"
#include "runtime/runtime.h"
#include "screen/screen_text.h"

#ifndef KOVA_VERSION
// Printed by the version option when the build does not define KOVA_VERSION itself.
#define KOVA_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    using kova::ExitStatus;
    kova::BindingState binding;
    binding.OwnExecutableName = kova::own_executable_path();
    const kova::ExecutableBinding own = kova::read_executable_binding(binding.OwnExecutableName);
    // A damaged trailer ends the run before the command line is read, so even the help and version
    // options fail for such an executable.
    if (own.state == kova::ExecutableBinding::State::Damaged) {
        std::cerr << "kova: " << binding.OwnExecutableName
                  << " is a bound program whose trailer is damaged; bind it again\n";
        return static_cast<int>(ExitStatus::LoadFailed);
    }
    // Whether an image is bound, and where it starts, come from the executable's own trailer.
    // parse_command_line receives Bound so the arguments it accepts can depend on it, and the
    // whole state reaches the runtime through rt.binding.
    binding.Bound = own.state == kova::ExecutableBinding::State::Bound;
    binding.BoundImageOffset = own.image_offset;

    const std::vector<std::string> args(argv + 1, argv + argc);
    // Options from this environment variable are parsed together with the arguments; an unset
    // variable counts as an empty string.
    const char* env = std::getenv("KOVA_OPTIONS");
    auto parsed = kova::parse_command_line(args, env ? env : "", binding.Bound);
    if (auto* error = std::get_if<kova::OptionError>(&parsed)) {
        std::cerr << "kova: " << error->message << "\n" << kova::usage_text();
        return static_cast<int>(ExitStatus::LoadFailed);
    }
    const kova::Options& options = std::get<kova::Options>(parsed);
    if (options.help) {
        std::cout << kova::usage_text();
        return 0;
    }
    if (options.version) {
        std::cout << "kova " << KOVA_VERSION << "\n";
        return 0;
    }
    // With nothing to run, usage goes to stderr and the status is LoadFailed. An explicit help
    // request instead prints to stdout and exits with 0.
    if (!options.has_program) {
        std::cerr << kova::usage_text();
        return static_cast<int>(ExitStatus::LoadFailed);
    }

    platform::PlatformOptions platform_options;
    platform_options.virtual_time = options.virtual_time;
    platform_options.script = options.script;
    platform_options.scale = options.scale;
    platform_options.audio_out = options.audio_out;
    platform_options.print_to = options.print_to;
    // The desktop when there is one, unless asked not to use it.
    std::unique_ptr<platform::Platform> platform;
    if (!options.headless) platform = platform::Platform::desktop(platform_options);
    // The headless platform, which reports to stderr, is used when headless was requested or when
    // desktop returned nothing.
    if (!platform) platform = platform::Platform::headless(platform_options, std::cerr);

    // The fclose deleter closes the trace file when main returns. With no trace file the pointer
    // stays null and no close happens.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_file(
        options.trace_file.empty() ? nullptr : std::fopen(options.trace_file.c_str(), "w"),
        &std::fclose);
    if (!options.trace_file.empty() && !trace_file) {
        std::cerr << "kova: cannot write the trace " << options.trace_file << "\n";
        return static_cast<int>(ExitStatus::LoadFailed);
    }

    // platform is declared before rt, so it is destroyed after rt.
    kova::Runtime rt(*platform);
    rt.binding = binding;
    // Tracing without a trace file writes to stderr.
    if (options.trace) rt.loop.Trace = trace_file ? trace_file.get() : stderr;
    if (options.tty) kova::connect_terminal(rt, stdout, STDIN_FILENO);
    int status = kova::WinMain(rt, options.command_line);
    // A script error replaces WinMain's status with LoadFailed even when the program itself
    // finished normally.
    if (const auto& error = platform->user().script_error()) {
        std::cerr << "kova: script line " << error->line << ": " << error->reason << "\n";
        status = static_cast<int>(ExitStatus::LoadFailed);
    }
    if (!options.screenshot.empty() &&
        !platform->write_screenshot(rt.host.MainWindow, options.screenshot)) {
        std::cerr << "kova: cannot write the screenshot " << options.screenshot << "\n";
    }
    // Without a window to look at, the screen's last state is the program's output.
    // A terminal has seen it already.
    if (platform->headless_input() && !options.tty) std::cout << kova::screen_text(rt.screen);
    return status;
}
