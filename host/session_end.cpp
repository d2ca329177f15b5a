#include "host/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/host_runtime.h"

namespace kova {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler reaches nothing but these: the mark, and the pipe whose other end
// wakes the message loop, one byte per signal. They belong to the process, as the
// signals do.
volatile std::sig_atomic_t session_end_marked = 0;
int wake_pipe[2] = {-1, -1};

extern "C" void mark_session_end(int) {
    const int saved_errno = errno;
    session_end_marked = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool open_wake_pipe() {
    if (wake_pipe[0] >= 0) return true;
    return ::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

// The number of signals that arrived since the last look.
int take_requests() {
    int count = 0;
    char bytes[64];
    for (ssize_t got; (got = ::read(wake_pipe[0], bytes, sizeof bytes)) > 0;)
        count += static_cast<int>(got);
    return count;
}

void set_handler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSessionSignals)
        ::sigaction(signal, &action, nullptr);
}

void on_end_requests(HostRuntime& rt, int count) {
    platform::WindowManager& user = rt.platform.user();
    rt.host.EndRequests += count;
    // Asked again, kova stops waiting for answers nobody gives: Yes and OK.
    if (rt.host.EndRequests > 1) user.answer_message_boxes();
    if (!rt.host.AskingToEnd) {
        user.PostMessage(rt.host.MainWindow, platform::WM_QUERYENDSESSION, 0, 0);
    }
}

}  // namespace

void watch_session_end(HostRuntime& rt) {
    if (!open_wake_pipe()) return;
    rt.platform.user().set_outside_source(wake_pipe[0], [&rt] {
        if (!session_end_marked) return;
        session_end_marked = 0;
        if (const int count = take_requests()) on_end_requests(rt, count);
    });
    set_handler(mark_session_end);
}

void stop_watching_session_end(HostRuntime& rt) {
    set_handler(SIG_DFL);
    rt.platform.user().set_outside_source(-1, nullptr);
}

}  // namespace kova
