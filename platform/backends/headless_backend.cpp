/*
 * Runs windows without a screen: injected test input waits in pending_ until the window manager
 * polls for it. Waits sleep until the deadline, or end early when the wake descriptor becomes
 * readable. Log lines are flattened to one line each. default_button gives Enter's answer for a
 * message-box type.
 */
#include "platform/backends/headless_backend.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

// The log keeps one line per box: line breaks inside the text are shown as "\n".
std::string one_line(std::string_view ansi) {
    // Converts to UTF-8, drops CR and writes LF as a backslash followed by n. For example "a\r\nb"
    // is logged as a\nb.
    std::string out;
    for (char ch : ansi_to_utf8(ansi)) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            out += "\\n";
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

// For example MB_YESNOCANCEL with MB_DEFBUTTON2 gives IDNO. MB_DEFBUTTON3 on a two-button type
// gives the first button, and any type not listed gives IDOK.
int default_button(UINT type) {
    const bool second = (type & MB_DEFMASK) == MB_DEFBUTTON2;
    const bool third = (type & MB_DEFMASK) == MB_DEFBUTTON3;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return second ? IDCANCEL : IDOK;
        case MB_ABORTRETRYIGNORE:
            return third ? IDIGNORE : second ? IDRETRY : IDABORT;
        case MB_YESNOCANCEL:
            return third ? IDCANCEL : second ? IDNO : IDYES;
        case MB_YESNO:
            return second ? IDNO : IDYES;
        case MB_RETRYCANCEL:
            return second ? IDCANCEL : IDRETRY;
        default:
            return IDOK;
    }
}

void HeadlessBackend::poll_input(std::vector<InputEvent>& input) {
    input.insert(input.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::press_key(WPARAM key, std::uint8_t ch) {
    using Kind = InputEvent::Kind;
    // The fields are, in order, kind, window, position, key and button. An empty window means
    // screen pixels.
    inject(InputEvent{Kind::KeyDown, {}, {}, key, 1});
    if (ch != 0) inject(InputEvent{Kind::Char, {}, {}, ch, 1});
    inject(InputEvent{Kind::KeyUp, {}, {}, key, 1});
}

void HeadlessBackend::click(POINT screen) {
    using Kind = InputEvent::Kind;
    for (Kind kind : {Kind::MouseMove, Kind::ButtonDown, Kind::ButtonUp})
        inject(InputEvent{kind, {}, screen, 0, 1});
}

// With nothing pending and no deadline it returns false, because only injection can bring input
// and nobody can inject during the wait. Otherwise it returns true, even after a timeout. The poll
// timeout is capped at 1000000 ms so that it fits an int.
bool HeadlessBackend::wait_for_input(std::optional<Milliseconds> deadline, const Clock& clock) {
    if (!pending_.empty()) return true;
    if (!deadline) return false;
    const Milliseconds now = clock.now();
    if (*deadline <= now) return true;
    if (wake_fd_ < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*deadline - now));
    } else {
        pollfd wake{wake_fd_, POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(std::min<Milliseconds>(*deadline - now, 1000000)));
    }
    return true;
}

void HeadlessBackend::log_line(std::string_view line) {
    // Each line is flushed, so the log is complete up to the last box even if the run stops.
    log_ << one_line(line) << '\n' << std::flush;
}

}  // namespace platform
