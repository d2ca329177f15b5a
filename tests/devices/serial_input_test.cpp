// Damaged text arriving on a serial port opened as a file: the test holds the far end of a
// pseudo-terminal pair and sends the bytes before the program reads a line from COM1.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "platform/comm/comm_ports.h"
#include "tests/support/case_names.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

using namespace std::string_literals;

struct SerialCase {
    std::string name;
    std::string sent;
    std::string written;  // what the program wrote to OUT.TXT: the line's length and the line
};

void PrintTo(const SerialCase& c, std::ostream* out) {
    *out << c.name;
}

class SerialInput : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialInput, ALineReadFromAPortIsWhatArrivedUpToItsEnd) {
    int far = -1;
    int near = -1;
    char device[256] = {};
    ASSERT_EQ(openpty(&far, &near, device, nullptr, nullptr), 0);
    // Raw from the start, as a serial line is: no byte is taken as a signal or a line end.
    ASSERT_TRUE(platform::make_raw(far));
    TempFolder home;
    ScopedEnv kova_home("KOVA_HOME", home.path().c_str());
    home.write("WIN.INI", "[Devices]\nCOM1=" + std::string(device) + "\n");
    const std::string& sent = GetParam().sent;
    ASSERT_EQ(write(far, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
.variables 4
.var L string 0
10 OP_OPEN ["I"] [1] ["COM1"] [0] | OP_OPEN ["O"] [2] ["OUT.TXT"] [0]
20 OP_SELECT_FILE [1] | OP_LINE_INPUT_FILE L
30 OP_SELECT_FILE [2] | OP_PRINT_FILE [L FN_LEN] | OP_PRINT_FILE [L] | OP_PRINT_FILE_END
40 OP_CLOSE [0] | OP_END
)")));
    session.use_drive_c(home.path().string());
    EXPECT_EQ(session.run(), 0) << session.messages();
    EXPECT_EQ(home.read("OUT.TXT"), GetParam().written);
    close(far);
    close(near);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, SerialInput,
    ::testing::Values(SerialCase{"Plain", "abc\r\n", " 3abc\r\n"},
                      SerialCase{"LfOnly", "abc\n", " 3abc\r\n"},
                      SerialCase{"CtrlZEndsTheText",
                                 "ab\x1a"
                                 "cd\r\n",
                                 " 2ab\r\n"},
                      SerialCase{"ZeroByte", "a\0b\r\n"s, " 3a\r\n"},
                      SerialCase{"BytesAbove127", "\xff\x80\r\n", " 2\xff\x80\r\n"},
                      SerialCase{"LoneCarriageReturn", "a\rb\r\n", " 3a\rb\r\n"},
                      SerialCase{"ControlBytesPass", "\x03\x04\x11\x13\r\n",
                                 " 4\x03\x04\x11\x13\r\n"},
                      SerialCase{"EmptyLine", "\r\nx\r\n", " 0\r\n"},
                      SerialCase{"LongLine", std::string(300, 'x') + "\r\n",
                                 " 254" + std::string(254, 'x') + "\r\n"}),
    CaseName());

}  // namespace
}  // namespace kova::testing
