/*
 * Starts child programs through posix_spawnp, either detached or run to completion. Both go
 * through spawn, which points stdin at /dev/null and stdout, and optionally stderr, at a given
 * descriptor. Detached pids are recorded in a fixed table of atomic slots that a SIGCHLD handler,
 * installed on first use, sweeps with non-blocking waits; run_to_end waits for its own child
 * instead.
 */
#include "platform/kernel/programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

extern char** environ;

namespace platform {
namespace {

// Detached children, reaped from the SIGCHLD handler; other children are left to their
// own waiters.
std::array<std::atomic<pid_t>, 64> g_detached{};

// errno is saved and restored because waitpid inside a signal handler can change it under the
// interrupted code. WNOHANG keeps the handler from blocking, and only slots whose child has ended
// are cleared.
void reap_detached(int) {
    const int saved = errno;
    for (auto& slot : g_detached) {
        const pid_t pid = slot.load();
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) slot.store(0);
    }
    errno = saved;
}

void install_reaper() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = reap_detached;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &action, nullptr);
    });
}

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Returns the pid or a negated error code; an empty argv gives -ENOENT. The char pointers borrow
// argv's strings, which must outlive the spawn call.
pid_t spawn(const std::vector<std::string>& argv, int output_fd, bool errors_too) {
    if (argv.empty()) return -ENOENT;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // dup2 gives the child a copy without close-on-exec, so a pipe made with O_CLOEXEC still
    // reaches the child as stdout.
    posix_spawn_file_actions_adddup2(actions.get(), output_fd, STDOUT_FILENO);
    if (errors_too) posix_spawn_file_actions_adddup2(actions.get(), output_fd, STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
    return error == 0 ? pid : -error;
}

}  // namespace

// Example: a "b c"d gives the words a and b cd; "" gives one empty word, because a quote starts a
// word even with nothing inside. Runs of blanks give no empty words.
std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

pid_t start_detached(const std::vector<std::string>& argv) {
    install_reaper();
    // Blocked until the pid is in the table, so an early end is not missed.
    sigset_t child, previous;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, &previous);
    const pid_t pid = spawn(argv, STDERR_FILENO, false);
    if (pid > 0) {
        // When all 64 slots hold pids, the new pid is not recorded.
        for (auto& slot : g_detached) {
            pid_t empty = 0;
            if (slot.compare_exchange_strong(empty, pid)) break;
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    // Sweeps the table directly as well, for a child that ended while SIGCHLD was blocked.
    if (pid > 0) reap_detached(SIGCHLD);
    return pid;
}

int run_to_end(const std::vector<std::string>& argv, std::string* output) {
    int pipe_fds[2] = {-1, -1};
    if (output && pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = spawn(argv, output ? pipe_fds[1] : STDERR_FILENO, output != nullptr);
    if (output) {
        // The parent drops its write end so read sees end of file once the child exits.
        close(pipe_fds[1]);
        if (pid > 0) {
            char buffer[4096];
            ssize_t got = 0;
            // Reads until end of file or a real error, retrying reads cut short by a signal.
            while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0 ||
                   (got < 0 && errno == EINTR)) {
                if (got > 0) output->append(buffer, static_cast<std::size_t>(got));
            }
        }
        close(pipe_fds[0]);
    }
    if (pid <= 0) return -1;
    int status = 0;
    // Waits for this child only, retrying when interrupted; a child ended by a signal gives -1.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string find_on_path(std::string_view name) {
    // A name with a slash is a path, not something to look up.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
        // An empty PATH entry, as in "/bin::/usr/bin" or a trailing colon, stands for the current
        // folder.
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + std::string(name);
        if (std::filesystem::is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace platform
