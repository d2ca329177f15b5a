// What a display backend gives the window manager: input, a way to wait for it, the
// presentation of top-level windows, and message boxes where it has no screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/kernel/clock.h"
#include "platform/sound/audio_output.h"
#include "platform/types.h"

namespace platform {

// Raw input, before the window manager turns it into messages for the right window.
struct InputEvent {
    enum class Kind {
        KeyDown,     // key: a virtual key
        KeyUp,       // key: a virtual key
        Char,        // key: a Windows-1252 character code
        MouseMove,   // position
        ButtonDown,  // position; button 1 left, 2 right
        ButtonUp,    // position; button
        Close,       // the desktop's close box of `window`
        Resized,     // position: the new client width and height of `window`
        Moved,       // position: the new screen position of the client area of `window`
        Minimized,
        Restored,
        Maximized,
    };
    Kind kind = Kind::MouseMove;
    // A top-level window, with `position` in the pixels of its surface; 0 for screen pixels.
    HWND window;
    POINT position;
    WPARAM key = 0;
    int button = 1;
    bool alt = false;  // keys: Alt was held
};

// The picture the desktop shows for a window, as 0xAARRGGBB rows, top row first; the
// serial changes with the picture.
struct DesktopIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::uint64_t serial = 0;
};

// A top-level window as the display shows it.
struct WindowView {
    HWND hwnd;
    std::string_view title;
    RECT surface_rect;  // where the surface lies on the screen
    bool visible = false;
    ShowState show = ShowState::Normal;
    bool resizable = false;
    bool popup_menu = false;  // a drop-down menu: no frame, no focus, above the others
    const Surface* surface = nullptr;
    const DesktopIcon* icon = nullptr;  // none: the desktop's own
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Appends the input that arrived since the last call.
    virtual void poll_input(std::vector<InputEvent>& input) = 0;

    // Blocks until input may have arrived or the real-clock deadline passes.
    // Returns false when no input can ever arrive and there is no deadline.
    virtual bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) = 0;

    // Whether nobody watches: message boxes and dialogs are then logged and answered from
    // the script instead of shown.
    virtual bool unwatched() const { return false; }
    // A line of the run's log, beside the message boxes.
    virtual void log_line(std::string_view) {}

    // The size of the screen.
    virtual POINT screen_size() const = 0;

    // Top-level windows: created or changed, destroyed, and their pixels to show.
    virtual void show_window(const WindowView&) {}
    virtual void forget_window(HWND) {}
    virtual void present(const WindowView&) {}
    // The cursor shape (an IDC_ id, 0 for none) and its position on the screen.
    virtual void set_cursor(HCURSOR) {}
    virtual void warp_cursor(POINT) {}
    // All mouse input comes to kova, also outside its windows; or that ends.
    virtual void capture_mouse(bool) {}
    // Draws the user's eye to a window.
    virtual void flash_window(HWND) {}
    // The default beep, where the backend has a voice.
    virtual void beep() {}
    // The desktop's clipboard text, in UTF-8; a backend without one keeps none.
    virtual bool has_clipboard() const { return false; }
    virtual std::string clipboard_text() const { return {}; }
    virtual void set_clipboard_text(std::string_view) {}
    // The desktop's audio device; none where there is no sound.
    virtual std::unique_ptr<AudioOutput> open_audio(const Clock&) { return nullptr; }

    // A descriptor whose becoming readable ends a wait for input early; -1 for none.
    void set_wake_fd(int fd) { wake_fd_ = fd; }

  protected:
    int wake_fd_ = -1;
};

// The button a message box of this type gives when the user just presses Enter.
int default_button(UINT type);

}  // namespace platform
