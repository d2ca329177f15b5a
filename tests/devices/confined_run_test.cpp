// A confined run, as random images and the fuzzer have, reaches nothing of the machine but
// its throw-away folder: a port mapped to a real terminal stays closed, a program named in
// WIN.INI does not start, and the print jobs land in the folder.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/comm/comm_ports.h"
#include "tests/support/session.h"
#include "tests/support/throw_away_folder.h"

namespace kova::testing {
namespace {

TEST(ConfinedRun, ReachesNoPortOrProgramAndPrintsIntoItsFolder) {
    int far = -1;
    int near = -1;
    char device[256] = {};
    ASSERT_EQ(openpty(&far, &near, device, nullptr, nullptr), 0);
    ASSERT_TRUE(platform::make_raw(far));
    ThrowAwayFolder machine;
    const std::filesystem::path started = machine.path() / "started";
    std::ofstream(machine.path() / "home" / "WIN.INI")
        << "[windows]\nDevice=default,cups,lp\n[Devices]\nCOM1=" << device
        << "\n[Programs]\nMARK=touch " << started.string() << "\n";
    Session session(machine.options());
    // N adds the error of each statement; the probe shows N and FN_COM_OPEN's result.
    EXPECT_EQ(session.run_source(R"(
.variables 2
.var N int 0
10 OP_ON_ERROR handler
20 OP_OPEN ["O"] [1] ["COM1"] [0] | OP_PRINT_FILE ["sent"] | OP_PRINT_FILE_END | OP_CLOSE [0]
30 OP_SHELL ["MARK"]
40 OP_LPRINT ["printed"] | OP_LPRINT_END
50 OP_ON_ERROR 0 | OP_ERROR [N 100 * 1 64 64 "COM1:9600,N,8,1" "" FN_COM_OPEN -]
handler:
60 OP_LET N [N FN_ERR +] | OP_RESUME 0xFFFF
)"),
              1);
    EXPECT_EQ(session.messages(), probe_message(50, (61 + 23) * 100 + 10));
    pollfd arrived{.fd = far, .events = POLLIN, .revents = 0};
    EXPECT_EQ(poll(&arrived, 1, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(started));
    EXPECT_TRUE(std::filesystem::exists(machine.path() / "PRINT.PDF"));
    close(far);
    close(near);
}

}  // namespace
}  // namespace kova::testing
