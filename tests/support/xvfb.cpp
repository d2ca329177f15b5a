/*
 * Starts a private Xvfb server in a forked child and learns its display number through a pipe
 * passed with -displayfd. Screen pixels are read back from the XWD frame-buffer file that the
 * server writes into a per-process temporary folder. When the pipe, fork, exec or 20-second wait
 * fails, display() stays empty. The destructor stops and reaps the child, then deletes the folder.
 */
#include "tests/support/xvfb.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kova::testing {

namespace fs = std::filesystem;

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    // PATH is split at each colon; an unset PATH gives no folders, so the answer is false.
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> chunk;
        // fgets reads at most 255 characters per call, so long lines arrive in pieces that are
        // simply concatenated; a failed popen gives an empty result.
        while (std::fgets(chunk.data(), chunk.size(), pipe))
            output += chunk.data();
        ::pclose(pipe);
    }
    return output;
}

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

Xvfb::Xvfb(const std::string& screen)
    : folder_(fs::path(::testing::TempDir()) / ("kova_xvfb_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    int ready[2];
    if (::pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    const std::string dir = folder_.string();
    // -terminate ends the server with its last client; the parent-death signal ends it
    // should this process die before connecting.
    const char* const argv[] = {"Xvfb",       "-displayfd",   fd.c_str(),  "-screen",
                                "0",          screen.c_str(), "-nolisten", "tcp",
                                "-terminate", "-fbdir",       dir.c_str(), nullptr};
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have exited before prctl took effect, and then no death signal would ever
        // arrive, so the child gives up at once.
        if (::getppid() != parent) ::_exit(1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        ::execvp("Xvfb", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    // A failed fork leaves pid_ at 0, so neither the wait below nor the destructor touches any
    // process.
    if (pid_ < 0) pid_ = 0;
    ::close(ready[1]);
    // The server writes its display number once it accepts clients.
    pollfd wait{ready[0], POLLIN, 0};
    std::array<char, 16> number{};
    // At most 15 bytes go into the zeroed 16-byte buffer, so atoi always sees a terminated string;
    // for example the bytes "1\n" give ":1".
    if (pid_ && ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], number.data(), 15) > 0) {
        display_ = ":" + std::to_string(std::atoi(number.data()));
    }
    ::close(ready[0]);
}

Xvfb::~Xvfb() {
    if (pid_) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(folder_, ignored);
}

std::optional<platform::COLORREF> Xvfb::pixel(int x, int y) const {
    std::ifstream file(folder_ / "Xvfb_screen0", std::ios::binary);
    std::array<unsigned char, 100> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    auto field = [&](int index) {
        const unsigned char* p = &header[static_cast<std::size_t>(index) * 4];
        // Header fields are big-endian 32-bit words: the bytes 00 00 03 20 give 800.
        return static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    };
    const std::uint32_t header_size = field(0);
    const std::uint32_t bits_per_pixel = field(11);
    const std::uint32_t bytes_per_line = field(12);
    const std::uint32_t colours = field(19);
    if (bits_per_pixel != 32) return std::nullopt;
    // Skips the header, the colour map at 12 bytes per entry, then whole rows and 4-byte pixels;
    // with header_size 100, no colours, 3200 bytes per line, x 2 and y 1 the offset is 3308.
    file.seekg(header_size + colours * 12 + static_cast<std::uint32_t>(y) * bytes_per_line +
               static_cast<std::uint32_t>(x) * 4);
    std::array<unsigned char, 4> value{};
    if (!file.read(reinterpret_cast<char*>(value.data()), 4)) return std::nullopt;
    // The code takes the third byte as red, the second as green and the first as blue.
    return platform::RGB(value[2], value[1], value[0]);
}

}  // namespace kova::testing
