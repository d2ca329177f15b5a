/*
 * Shows each top-level window as an SDL window and tracks, per window, which surface generation it
 * last showed. blit copies the pixels, enlarged by the scale, only when that generation has
 * changed. SDL events pass through translate_event into pending InputEvents. poll_input asks SDL
 * at most every kPollInterval ms and present blits at most every kPresentInterval ms, while
 * wait_for_input blits every window at once. Geometry from the program is multiplied by the scale,
 * and the screen size is divided by it.
 */
#include "platform/backends/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/backends/display_scale.h"
#include "platform/backends/sdl_audio.h"
#include "platform/backends/sdl_cursors.h"
#include "platform/backends/sdl_events.h"
#include "platform/backends/x11_wakeup_guard.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

// While the program runs, the desktop is asked for events and shown new pixels at most
// this often; when it waits, both happen at once.
constexpr Uint32 kPollInterval = 4;
constexpr Uint32 kPresentInterval = 10;
// How long a wait may last before it looks at the wake descriptor.
constexpr Milliseconds kWakeLookInterval = 100;

struct DesktopWindow {
    SDL_Window* window = nullptr;
    const Surface* surface = nullptr;
    // Setting presented to ~0 forces the next blit, as translate and show_window do.
    std::uint64_t presented = ~std::uint64_t{0};
    Uint32 presented_at = 0;
    ShowState show = ShowState::Normal;
    std::uint64_t icon_serial = 0;        // of the icon the desktop was given
    std::vector<std::uint32_t> enlarged;  // the pixels at the scale, when it is not 1
};

// The video driver to ask for: with none named, SDL would fall back to an invisible one.
const char* video_driver() {
    // DISPLAY wins over WAYLAND_DISPLAY, and an empty variable counts as unset. With neither set,
    // open gives no backend.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 && *x11) return "x11";
    if (wayland && *wayland) return "wayland";
    return nullptr;
}

POINT desktop_size() {
    SDL_DisplayMode mode;
    // When SDL cannot report the first display, the size is taken as 1024 x 768.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return POINT{1024, 768};
    return POINT{mode.w, mode.h};
}

void set_icon(SDL_Window* window, const DesktopIcon& icon) {
    // SDL copies the pixels; it only reads them here.
    auto* pixels = const_cast<std::uint32_t*>(icon.argb.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

struct SdlBackend::State {
    int scale = 1;
    std::map<HWND, DesktopWindow> windows;
    std::vector<InputEvent> pending;
    std::map<int, SDL_Cursor*> cursors;
    Uint32 last_poll = 0;

    // A linear search; it gives an empty HWND when no window has that id.
    HWND hwnd_of(Uint32 window_id) const {
        for (const auto& [hwnd, desktop] : windows) {
            if (SDL_GetWindowID(desktop.window) == window_id) return hwnd;
        }
        return {};
    }

    // Copies the smaller of the scaled surface and the window surface. For example, a 320 x 200
    // surface at scale 2 into a 600 x 400 window copies 600 x 400.
    void blit(DesktopWindow& desktop) {
        if (!desktop.surface || desktop.presented == desktop.surface->generation()) return;
        SDL_Surface* screen = SDL_GetWindowSurface(desktop.window);
        if (!screen) return;
        const Surface& pixels = *desktop.surface;
        const int width = std::min(pixels.width() * scale, screen->w);
        const int height = std::min(pixels.height() * scale, screen->h);
        const void* source = pixels.row(0);
        int pitch = pixels.stride_pixels() * 4;
        if (scale > 1) {
            enlarge(pixels, width, height, desktop.enlarged);
            source = desktop.enlarged.data();
            pitch = width * 4;
        }
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, source, pitch,
                          screen->format->format, screen->pixels, screen->pitch);
        SDL_UpdateWindowSurface(desktop.window);
        desktop.presented = pixels.generation();
        desktop.presented_at = SDL_GetTicks();
    }

    // Each pixel as a block of scale x scale.
    void enlarge(const Surface& pixels, int width, int height, std::vector<std::uint32_t>& out) {
        out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* from = pixels.row(y / scale);
            std::uint32_t* to = out.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                to[x] = from[x / scale];
        }
    }

    RECT scaled(const RECT& r) const {
        return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
    }

    void translate(const SDL_Event& event) {
        const DesktopView view{.scale = scale,
                               .window_of = [this](Uint32 id) { return hwnd_of(id); },
                               .modifiers = SDL_GetModState()};
        // The change may carry a new show state, a repaint that forces the next blit, or a request
        // to show the pixels at once.
        const WindowChange change = translate_event(event, view, pending);
        if (!change.window) return;
        DesktopWindow& desktop = windows[change.window];
        if (change.show) desktop.show = *change.show;
        if (change.repaint) desktop.presented = ~std::uint64_t{0};
        if (change.present_now) blit(desktop);
    }
};

// Hints are set before the video subsystem starts. The scale is clamped to 0 to 8, and 0 picks
// default_scale. For example, a 3840 x 2160 desktop gives 2, since 3 leaves only 720 rows.
std::unique_ptr<SdlBackend> SdlBackend::open(int scale) {
    const char* driver = video_driver();
    if (!driver) return nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // A click into a window that is not yet focused still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Our pixels go straight to the window: no 3D driver is loaded to show them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (std::strcmp(driver, "x11") == 0) guard_late_x11_wakeups();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // Text input is switched on so that SDL delivers typed characters.
    SDL_StartTextInput();
    auto state = std::make_unique<State>();
    state->scale = std::clamp(scale, 0, kMaxScale);
    if (state->scale == 0) state->scale = default_scale(desktop_size());
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Windows and cursors are released before the video subsystem quits.
SdlBackend::~SdlBackend() {
    for (auto& [hwnd, desktop] : state_->windows)
        SDL_DestroyWindow(desktop.window);
    for (auto& [id, cursor] : state_->cursors)
        SDL_FreeCursor(cursor);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets it release what it set up for itself.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Asked of SDL on every call. For example, 3840 x 2160 at scale 2 gives 1920 x 1080.
POINT SdlBackend::screen_size() const {
    const POINT desktop = desktop_size();
    return POINT{desktop.x / state_->scale, desktop.y / state_->scale};
}

void SdlBackend::show_window(const WindowView& view) {
    auto it = state_->windows.find(view.hwnd);
    // A window unknown to SDL is created only when it is visible, with a size of at least 1 x 1.
    if (it == state_->windows.end()) {
        if (!view.visible) return;
        const std::string title = ansi_to_utf8(view.title);
        const RECT r = state_->scaled(view.surface_rect);
        // A drop-down menu is a bare window above the others that never takes the focus.
        const Uint32 flags = view.popup_menu
                                 ? SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS |
                                       SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP
                             : view.resizable ? SDL_WINDOW_RESIZABLE
                                              : 0;
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), r.left, r.top, std::max(r.right - r.left, 1),
                             std::max(r.bottom - r.top, 1), flags);
        if (!window) return;
        DesktopWindow made;
        made.window = window;
        made.surface = view.surface;
        it = state_->windows.emplace(view.hwnd, std::move(made)).first;
    }
    DesktopWindow& desktop = it->second;
    desktop.surface = view.surface;
    SDL_SetWindowTitle(desktop.window, ansi_to_utf8(view.title).c_str());
    // The icon is handed over only when its serial differs from the one the desktop was given.
    if (view.icon && view.icon->serial != desktop.icon_serial) {
        set_icon(desktop.window, *view.icon);
        desktop.icon_serial = view.icon->serial;
    }
    if (!view.visible) {
        SDL_HideWindow(desktop.window);
        return;
    }
    SDL_ShowWindow(desktop.window);
    const RECT r = state_->scaled(view.surface_rect);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(desktop.window, &width, &height);
    // The program's size is enforced only in the normal state, and the repaint is forced because
    // the window surface changed.
    if (view.show == ShowState::Normal &&
        (width != r.right - r.left || height != r.bottom - r.top)) {
        SDL_SetWindowSize(desktop.window, r.right - r.left, r.bottom - r.top);
        desktop.presented = ~std::uint64_t{0};
    }
    if (view.show != desktop.show) {
        desktop.show = view.show;
        if (view.show == ShowState::Minimized) SDL_MinimizeWindow(desktop.window);
        if (view.show == ShowState::Maximized) SDL_MaximizeWindow(desktop.window);
        if (view.show == ShowState::Normal) SDL_RestoreWindow(desktop.window);
    }
}

void SdlBackend::forget_window(HWND hwnd) {
    auto it = state_->windows.find(hwnd);
    if (it == state_->windows.end()) return;
    SDL_DestroyWindow(it->second.window);
    state_->windows.erase(it);
}

void SdlBackend::present(const WindowView& view) {
    auto it = state_->windows.find(view.hwnd);
    // An unknown window is created first; if it is still absent, being hidden or failed, nothing
    // is shown.
    if (it == state_->windows.end()) {
        show_window(view);
        it = state_->windows.find(view.hwnd);
        if (it == state_->windows.end()) return;
    }
    it->second.surface = view.surface;
    // Within kPresentInterval ms of the last blit nothing is copied; the next wait_for_input shows
    // the pixels.
    if (SDL_GetTicks() - it->second.presented_at >= kPresentInterval) state_->blit(it->second);
}

void SdlBackend::poll_input(std::vector<InputEvent>& input) {
    const Uint32 now = SDL_GetTicks();
    // With nothing pending and less than kPollInterval ms since the last look, SDL is not asked.
    if (state_->pending.empty() && now - state_->last_poll < kPollInterval) return;
    state_->last_poll = now;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        state_->translate(event);
    input.insert(input.end(), state_->pending.begin(), state_->pending.end());
    state_->pending.clear();
}

bool SdlBackend::wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) {
    // Every window is brought up to date before the wait, so the latest pixels are visible while
    // the program sleeps.
    for (auto& [hwnd, desktop] : state_->windows)
        state_->blit(desktop);
    if (!state_->pending.empty()) return true;
    if (state_->windows.empty() && !deadline) return false;
    SDL_Event event;
    int got = 0;
    // SDL cannot watch the wake descriptor: with one, the wait ends often enough to look.
    const Milliseconds longest = wake_fd_ < 0 ? 1000000 : kWakeLookInterval;
    // The timeout is what remains to the deadline, 0 if it has passed, and at most
    // kWakeLookInterval ms when a wake descriptor is set. With neither, the wait blocks until an
    // event comes.
    if (deadline || wake_fd_ >= 0) {
        const Milliseconds now = clock.now();
        const Milliseconds until = deadline ? (*deadline > now ? *deadline - now : 0) : longest;
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min(until, longest)));
    } else {
        got = SDL_WaitEvent(&event);
    }
    if (got) state_->translate(event);
    // Only one event was translated here; resetting last_poll lets the next poll_input drain the
    // rest at once.
    state_->last_poll = 0;
    return true;
}

void SdlBackend::set_cursor(HCURSOR cursor) {
    if (cursor == 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    // Shapes are made once per id and cached. A failed creation stays null and is tried again on
    // the next call.
    SDL_Cursor*& shape = state_->cursors[cursor];
    if (!shape) shape = create_cursor(cursor);
    if (shape && SDL_GetCursor() != shape) SDL_SetCursor(shape);
}

void SdlBackend::warp_cursor(POINT screen) {
    // Program coordinates become desktop pixels through the scale.
    SDL_WarpMouseGlobal(screen.x * state_->scale, screen.y * state_->scale);
}

void SdlBackend::capture_mouse(bool on) {
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::flash_window(HWND hwnd) {
    auto it = state_->windows.find(hwnd);
    if (it != state_->windows.end()) SDL_FlashWindow(it->second.window, SDL_FLASH_BRIEFLY);
}

std::string SdlBackend::clipboard_text() const {
    // SDL's string must be released with SDL_free, and a null result gives an empty string.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlBackend::set_clipboard_text(std::string_view utf8) {
    // The copy supplies the terminating 0 that c_str needs.
    SDL_SetClipboardText(std::string(utf8).c_str());
}

std::unique_ptr<AudioOutput> SdlBackend::open_audio(const Clock& clock) {
    return open_sdl_audio(clock);
}

}  // namespace platform
