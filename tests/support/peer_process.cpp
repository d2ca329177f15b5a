/*
 * Spawns a helper with standard input from /dev/null and standard error sent into a pipe, so
 * wait_for can scan what it says for a readiness line. The pipe is opened close-on-exec, so only
 * the copy duplicated onto descriptor 2 survives into the child.
 */
#include "tests/support/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kova::testing {

PeerProcess::PeerProcess(const std::vector<std::string>& argv) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    stderr_ = pipe_ends[0];
}

PeerProcess::~PeerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) ::close(stderr_);
}

bool PeerProcess::wait_for(const std::string& text, int milliseconds) {
    while (said_.find(text) == std::string::npos) {
        pollfd ready{stderr_, POLLIN, 0};
        // The time limit applies to each silence, not to the whole wait.
        if (::poll(&ready, 1, milliseconds) != 1) return false;
        char buffer[512];
        const ssize_t got = ::read(stderr_, buffer, sizeof buffer);
        if (got <= 0) return false;
        said_.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace kova::testing
