// libFuzzer target: any bytes run as a ProgramImage through the loader and the run loop,
// headless, on the virtual clock, inside a throw-away folder that is the program's whole
// machine. Budgets of statements, messages and virtual seconds end endless programs; a
// budget of wall time ends those whose few statements draw for long (a repaint replays
// every fill a program made).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/file_closing.h"
#include "host/process_start.h"
#include "platform/platform.h"
#include "runtime/runtime.h"
#include "tests/support/throw_away_folder.h"

namespace {

constexpr std::uint64_t kStatementBudget = 20'000;
constexpr int kMessageBudget = 20'000;
constexpr platform::Milliseconds kVirtualTimeBudget = 600'000;
// Well inside libFuzzer's timeout, so that one more long repaint still fits.
constexpr std::chrono::seconds kWallTimeBudget{2};

kova::testing::ThrowAwayFolder* folder = nullptr;

void run_image(const std::string& image_path) {
    std::ostringstream boxes;
    const std::unique_ptr<platform::Platform> machine =
        platform::Platform::headless(folder->options(), boxes);
    kova::Runtime rt(*machine);
    const kova::RunBudget& budget = rt.loop.Budget.emplace(
        kova::RunBudget{kStatementBudget, std::chrono::steady_clock::now() + kWallTimeBudget});
    if (kova::start_process(rt, image_path)) {
        platform::WindowManager& user = machine->user();
        platform::MSG msg;
        for (int i = 0; i < kMessageBudget && machine->clock().now() < kVirtualTimeBudget &&
                        !budget.spent() && !rt.host.EndAtOnce && user.GetMessage(msg);
             ++i) {
            user.TranslateMessage(msg);
            user.DispatchMessage(msg);
        }
        kova::close_files_at_end(rt);
    }
    rt.print_file.remove();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = new kova::testing::ThrowAwayFolder();  // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    folder->clear();
    const std::string image_path = (folder->path() / "PROG.IMG").string();
    std::ofstream(image_path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    run_image(image_path);
    return 0;
}
