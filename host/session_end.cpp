#include "host/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/host_runtime.h"

namespace kova {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP};

// A signal handler reaches nothing but these: the mark, and the pipe whose other end
// wakes the message loop. They belong to the process, as the signals do.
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

void drain_wake_pipe() {
    char bytes[64];
    while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void set_handler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSessionSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

void watch_session_end(HostRuntime& rt) {
    if (!open_wake_pipe()) return;
    rt.platform.user().set_outside_source(wake_pipe[0], [&rt] {
        if (!session_end_marked) return;
        session_end_marked = 0;
        drain_wake_pipe();
        rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_QUERYENDSESSION, 0, 0);
    });
    set_handler(mark_session_end);
}

void stop_watching_session_end(HostRuntime& rt) {
    set_handler(SIG_DFL);
    rt.platform.user().set_outside_source(-1, nullptr);
}

}  // namespace kova
