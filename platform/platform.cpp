/*
 * Builds the Platform from a clock and a display backend, either a headless one that writes to a
 * log or an SDL one, and wires the shared services to them. The window manager gets the clock,
 * backend, GDI and local memory by reference, so those exist before it. write_screenshot saves a
 * window's client area, or its icon when minimised, as a PNG.
 */
#include "platform/platform.h"

#include <iostream>

#include "platform/backends/headless_backend.h"
#include "platform/backends/sdl_backend.h"

namespace platform {

// user_ borrows *clock_, *backend_, *gdi_ and *local_, so those members must be initialised before
// it in declaration order.
Platform::Platform(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend,
                   const PlatformOptions& options, bool desktop)
    : clock_(std::move(clock)),
      backend_(std::move(backend)),
      gdi_(std::make_unique<Gdi>()),
      local_(std::make_unique<LocalMemory>()),
      user_(std::make_unique<WindowManager>(*clock_, *backend_, *gdi_, *local_)),
      clipboard_(std::make_unique<Clipboard>(*backend_)),
      comm_(std::make_unique<CommPorts>(*clock_, !options.confined)),
      sound_(
          std::make_unique<SoundDriver>(*clock_, [this] { return backend_->open_audio(*clock_); })),
      printers_(std::make_unique<Printers>(PrinterOptions{.start_folder = {},
                                                          .print_to = options.print_to,
                                                          .use_queues = desktop,
                                                          .paper = Paper::A4},
                                           std::cerr)),
      confined_(options.confined) {
    user_->set_script(options.script);
    if (!options.audio_out.empty()) sound_->record_to(options.audio_out);
}

std::unique_ptr<Platform> Platform::headless(const PlatformOptions& options, std::ostream& log) {
    auto clock = options.virtual_time ? make_virtual_clock() : make_monotonic_clock();
    auto backend = std::make_unique<HeadlessBackend>(log);
    // Kept before the move, since backend is empty afterwards.
    HeadlessBackend* input = backend.get();
    auto platform = std::unique_ptr<Platform>(
        new Platform(std::move(clock), std::move(backend), options, false));
    platform->headless_ = input;
    return platform;
}

std::unique_ptr<Platform> Platform::desktop(const PlatformOptions& options) {
    auto backend = SdlBackend::open(options.scale);
    if (!backend) return nullptr;
    auto clock = options.virtual_time ? make_virtual_clock() : make_monotonic_clock();
    return std::unique_ptr<Platform>(
        new Platform(std::move(clock), std::move(backend), options, true));
}

bool Platform::write_screenshot(HWND hwnd, const std::string& path) {
    // A minimised window shows its icon.
    if (user_->IsIconic(hwnd)) {
        user_->UpdateWindow(hwnd);
        const auto icon = user_->icon_area_of(hwnd);
        return icon && icon->write_png(path);
    }
    const auto surface = user_->surface_of(hwnd);
    if (!surface) return false;
    const RECT client = user_->client_on_surface(hwnd);
    // The client rectangle is in the surface's coordinates, so each pixel is read at the offset
    // (client.left, client.top).
    Surface shot(client.right - client.left, client.bottom - client.top);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            shot.set_pixel(x, y, surface->pixel(client.left + x, client.top + y));
    }
    return shot.write_png(path);
}

}  // namespace platform
