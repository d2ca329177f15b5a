#include "platform/platform.h"

#include "platform/backends/headless_backend.h"

namespace platform {

Platform::Platform(std::unique_ptr<Clock> clock, std::unique_ptr<Backend> backend)
    : clock_(std::move(clock)),
      backend_(std::move(backend)),
      user_(std::make_unique<WindowManager>(*clock_, *backend_)) {}

std::unique_ptr<Platform> Platform::headless(const PlatformOptions& options, std::ostream& log) {
    auto clock = options.virtual_time ? make_virtual_clock() : make_monotonic_clock();
    auto backend = std::make_unique<HeadlessBackend>(log, options.answers);
    return std::unique_ptr<Platform>(new Platform(std::move(clock), std::move(backend)));
}

}  // namespace platform
