// The desktop backend: each visible top-level window is a real window on the desktop
// showing its surface; the keyboard and mouse of the desktop become input events.
#pragma once

#include <memory>

#include "platform/backends/backend.h"

namespace platform {

class SdlBackend final : public Backend {
  public:
    // None when no display can be opened. Windows show `scale` times enlarged (0: the
    // default for the desktop) and the screen programs see is that many times smaller.
    static std::unique_ptr<SdlBackend> open(int scale = 0);
    ~SdlBackend() override;

    void poll_input(std::vector<InputEvent>& input) override;
    bool wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) override;
    POINT screen_size() const override;
    void show_window(const WindowView& view) override;
    void forget_window(HWND hwnd) override;
    void present(const WindowView& view) override;
    void set_cursor(HCURSOR cursor) override;
    void warp_cursor(POINT screen) override;
    void capture_mouse(bool on) override;
    void flash_window(HWND hwnd) override;
    bool has_clipboard() const override { return true; }
    std::string clipboard_text() const override;
    void set_clipboard_text(std::string_view utf8) override;
    std::unique_ptr<AudioOutput> open_audio(const Clock& clock) override;

  private:
    struct State;
    explicit SdlBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
