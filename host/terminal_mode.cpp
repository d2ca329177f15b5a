#include "host/terminal_mode.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/host_runtime.h"
#include "platform/kernel/text_encoding.h"

namespace kova {
namespace {

// The bytes of a UTF-8 character cut off at the end of `bytes`, to wait for its rest.
std::size_t cut_off_tail(const std::string& bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// Reads what `in` has (waiting for it when asked to) as typed keys: a line end becomes
// Enter. Nothing once `in` has ended.
class TerminalKeys {
  public:
    explicit TerminalKeys(int in) : in_(in) {}

    std::deque<platform::ScriptStep> operator()(bool wait) {
        // Waiting, a read that ends inside a character reads on; a signal ends the wait.
        for (;;) {
            std::deque<platform::ScriptStep> keys = read_keys(wait);
            if (!keys.empty() || !wait || ended_ || pending_.empty()) return keys;
        }
    }

  private:
    std::deque<platform::ScriptStep> read_keys(bool wait) {
        if (ended_) return {};
        pollfd ready{in_, POLLIN, 0};
        if (::poll(&ready, 1, wait ? -1 : 0) <= 0) return {};
        char buffer[4096];
        const ssize_t got = ::read(in_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return {};
        if (got <= 0) {
            ended_ = true;
            return {};
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        const std::size_t keep = cut_off_tail(pending_);
        std::string keys = platform::utf8_to_ansi(pending_.substr(0, pending_.size() - keep));
        pending_.erase(0, pending_.size() - keep);
        std::erase(keys, '\r');
        for (char& key : keys) {
            if (key == '\n') key = '\r';
        }
        return platform::key_steps(keys);
    }

    int in_;
    bool ended_ = false;
    std::string pending_;  // the start of a character whose rest has not arrived
};

}  // namespace

void connect_terminal(HostRuntime& rt, std::FILE* out, int in) {
    rt.screen.echo.Out = out;
    // A terminal shows what is typed by itself; a pipe's keys are shown as they are typed.
    rt.screen.echo.Typing = ::isatty(in) == 0;
    rt.platform.user().set_script_source(TerminalKeys(in));
}

}  // namespace kova
