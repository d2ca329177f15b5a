// Everything kova reaches of the outside world, built once per process (or per test).
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backends/backend.h"
#include "platform/comm/comm_ports.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/local_memory.h"
#include "platform/sound/sound_driver.h"
#include "platform/user/clipboard.h"
#include "platform/user/window_manager.h"

namespace platform {

class HeadlessBackend;

struct PlatformOptions {
    bool virtual_time = false;
    std::deque<ScriptStep> script;  // keys, answers, menu choices and other steps, in order
    int scale = 0;                  // desktop windows enlarged this many times; 0 picks one
    std::string audio_out;          // a WAV file recording every tone, when set
    std::string print_to;           // a PDF file taking every print job, when set
    // The run reaches nothing of the machine but its files: no other programs, no serial
    // devices. For programs nobody trusts, such as a fuzzer's.
    bool confined = false;
};

class Platform {
  public:
    // The headless platform: message boxes are written to `log`.
    static std::unique_ptr<Platform> headless(const PlatformOptions& options, std::ostream& log);
    // Real windows on the desktop; none when no display can be opened.
    static std::unique_ptr<Platform> desktop(const PlatformOptions& options);

    Clock& clock() { return *clock_; }
    Backend& backend() { return *backend_; }
    Gdi& gdi() { return *gdi_; }
    LocalMemory& local() { return *local_; }
    WindowManager& user() { return *user_; }
    Clipboard& clipboard() { return *clipboard_; }
    CommPorts& comm() { return *comm_; }
    SoundDriver& sound() { return *sound_; }
    Printers& printers() { return *printers_; }
    // The test API of the headless backend; null on the desktop.
    HeadlessBackend* headless_input() { return headless_; }
    bool confined() const { return confined_; }

    // Saves the client area of a window as a PNG file.
    bool write_screenshot(HWND hwnd, const std::string& path);

  private:
    Platform(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend,
             const PlatformOptions& options, bool desktop);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Gdi> gdi_;
    std::unique_ptr<LocalMemory> local_;
    std::unique_ptr<WindowManager> user_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<CommPorts> comm_;
    std::unique_ptr<SoundDriver> sound_;
    std::unique_ptr<Printers> printers_;
    HeadlessBackend* headless_ = nullptr;
    bool confined_ = false;
};

}  // namespace platform
