// A helper program the tests talk to (socat, cupsd), run in the background, its standard
// error read until it says it is ready, killed and reaped however a test ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kova::testing {

class PeerProcess {
  public:
    // Starts `argv` (found on the PATH) with the environment of the test.
    explicit PeerProcess(const std::vector<std::string>& argv);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads its standard error until `text` appears; false when it ends or stays silent
    // for the time given.
    bool wait_for(const std::string& text, int milliseconds = 20000);
    // What it has written to standard error so far.
    const std::string& said() const { return said_; }

  private:
    pid_t pid_ = -1;
    int stderr_ = -1;
    std::string said_;
};

}  // namespace kova::testing
