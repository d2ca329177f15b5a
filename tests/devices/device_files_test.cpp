// Printers and serial ports opened as numbered files: PRN and LPTn print at CLOSE, COMn
// use the terminal WIN.INI maps them to, here one end of a socat pty whose peer echoes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/case_names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/peer_process.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

// Each test gets its own KOVA_HOME, which holds WIN.INI and the PDF output, and its own TMPDIR.
// The ScopedEnv members are declared after the two folders, so they are built from paths that
// already exist and are restored before the folders go away.
class DeviceFiles : public ::testing::Test {
  protected:
    // Flattens a PDF into its words, each followed by a blank, and ends every page with "| ". So
    // "second | " means exactly one page holding the single word "second".
    std::string words_of(const std::string& pdf) const {
        std::string text;
        for (const PdfPage& page : pdf_pages(pdf)) {
            for (const PdfWord& word : page.words)
                text += word.text + " ";
            text += "| ";
        }
        return text;
    }

    TempFolder home_;
    TempFolder temp_;
    ScopedEnv kova_home_{"KOVA_HOME", home_.path().c_str()};
    ScopedEnv temp_dir_{"TMPDIR", temp_.path().c_str()};
};

// File 2 has "prn.txt" as its name inside an ordinary folder, yet the test expects it to print
// like LPT1. File 3 is never closed by the program.
TEST_F(DeviceFiles, PrintersPrintEachFileAtItsCloseAsAJobOfItsOwn) {
    const std::string pdf = home_ / "out.pdf";
    home_.write("WIN.INI", "[windows]\nDevice=PDF,pdf," + pdf + "\n");
    {
        Session session;
        ASSERT_EQ(session.run_source(R"(
10 OP_OPEN ["O"] [1] ["LPT1"] [0] | OP_OPEN ["a"] [2] ["c:\\any\\prn.txt"] [0]
20 OP_SELECT_FILE [1] | OP_PRINT_FILE ["first"] | OP_PRINT_FILE_END
30 OP_SELECT_FILE [2] | OP_PRINT_FILE ["second"] | OP_PRINT_FILE_END
40 OP_LPRINT ["collected"] | OP_LPRINT_END
50 OP_CLOSE [2] | OP_CLOSE [1]
60 OP_OPEN ["O"] [3] ["lpt3:"] [0] | OP_SELECT_FILE [3] | OP_PRINT_FILE ["third"]
70 OP_END
)"),
                  0)
            << session.messages();
    }
    // Jobs are numbered in the order they end. CLOSE 2 ends first, so "second" takes out.pdf.
    // CLOSE 1 gives out-2.pdf. END closing file 3 gives out-3.pdf. The LPRINT collection, printed
    // last, gives out-4.pdf.
    EXPECT_EQ(words_of(pdf), "second | ");
    EXPECT_EQ(words_of(home_ / "out-2.pdf"), "first | ");
    EXPECT_EQ(words_of(home_ / "out-3.pdf"), "third | ") << "closed at the end";
    EXPECT_EQ(words_of(home_ / "out-4.pdf"), "collected | ");
    // Only files starting with "kova_test_" may stay in TMPDIR; any other file left after the jobs
    // fails the test.
    for (const auto& left : std::filesystem::directory_iterator(temp_.path()))
        if (!left.path().filename().string().starts_with("kova_test_"))
            ADD_FAILURE() << "temporary file left: " << left.path();
}

TEST_F(DeviceFiles, PrintersAndPortsTakeNoRecordsAndMissingPortsDoNotOpen) {
    // COM2 points at a path that does not exist, and COM3 at WIN.INI itself, a plain file rather
    // than a terminal.
    home_.write("WIN.INI",
                "[Devices]\nCOM2=" + (home_ / "missing") + "\nCOM3=" + (home_ / "WIN.INI") + "\n");
    Session session;
    ASSERT_EQ(session.run_source(R"(
.variables 2
.var N int 0
10 OP_ON_ERROR handler
20 OP_OPEN ["R"] [1] ["PRN"] [0]
30 OP_OPEN ["I"] [1] ["LPT2"] [0]
40 OP_OPEN ["O"] [1] ["COM2"] [0]
50 OP_OPEN ["O"] [1] ["COM3.DAT"] [0]
60 OP_OPEN ["O"] [1] ["AUX"] [0]
70 OP_ON_ERROR 0 | OP_ERROR [N 1000 +]
handler:
80 OP_LET N [N FN_ERR +] | OP_RESUME 0xFFFF
)"),
              1)
        << session.messages();
    EXPECT_EQ(session.messages(), probe_message(70, 1000 + 61 + 53 + 61 + 61 + 61));
}

// The WIN.INI key is written in lower case as "com1" and must still match COM1 and
// "\dev\com1.txt". The read loop stops after 4 bytes or a million tries.
TEST_F(DeviceFiles, PortsCarryEveryByteToAPeerAndBack) {
    if (!on_path("socat")) GTEST_SKIP() << "socat is not installed";
    const std::string tty = temp_ / "tty";
    PeerProcess echo({"socat", "-d", "-d", "pty,raw,echo=0,link=" + tty, "EXEC:cat"});
    // Waiting for socat's start line ensures the pty link exists before WIN.INI points com1 at it.
    ASSERT_TRUE(echo.wait_for("starting data transfer loop")) << echo.said();
    home_.write("WIN.INI", "[Devices]\ncom1=" + tty + "\n");
    Session session;
    ASSERT_EQ(session.run_source(R"(
.variables 18
.var S string 0
.var T string 4
.var L string 8
.var N long 12
.var R int 16
10 OP_LET T ["a" 0 FN_CHR + 255 FN_CHR + "z" +]
20 OP_LET R [1 64 64 "COM1:9600,N,8,1" "" FN_COM_OPEN 10 * 1 T FN_COM_WRITE 100 * +]
read:
30 OP_LET S [S 1 FN_COM_READ +] | OP_LET N [N 1 +]
40 OP_JUMP_IF_TRUE [S FN_LEN 4 < N 1000000& < &] read
50 OP_LET R [R 1 FN_COM_CLOSE 1000 * +]
60 OP_OPEN ["O"] [1] ["COM1:"] [0] | OP_OPEN ["I"] [2] ["\\dev\\com1.txt"] [0]
70 OP_SELECT_FILE [1] | OP_PRINT_FILE ["hello" 255 FN_CHR +] | OP_PRINT_FILE_END | OP_CLOSE [1]
80 OP_SELECT_FILE [2] | OP_LINE_INPUT_FILE L | OP_CLOSE [2]
90 OP_ERROR [S T = L "hello" 255 FN_CHR + = 2 * + R + 1000 +]
)"),
              1)
        << session.messages();
    // Both comparisons are true, and the program counts a true comparison as -1. So S = T gives
    // -1, the doubled L test gives -2, and R stays 0, making 1000 - 1 - 2 = 997.
    EXPECT_EQ(session.messages(), probe_message(90, 997))
        << "opened, written and closed with result 0; both came back whole";
}

struct PortLineCase {
    std::string name;
    // HOME is replaced only at its first occurrence; no case holds it twice.
    std::string line;  // the [Devices] line for COM1; HOME stands for a temporary folder
};

void PrintTo(const PortLineCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedPortLine : public DeviceFiles, public ::testing::WithParamInterface<PortLineCase> {};

// A port mapped to nothing usable gives -10 to FN_COM_OPEN and error 61 to OPEN.
TEST_P(DamagedPortLine, LeavesThePortClosed) {
    std::string line = GetParam().line;
    if (const auto at = line.find("HOME"); at != std::string::npos)
        line.replace(at, 4, home_.path().string());
    // WIN.INI is written with CR LF line ends here, unlike the other tests, so both line endings
    // are exercised.
    home_.write("WIN.INI", "[Devices]\r\n" + line + "\r\n");
    Session session;
    ASSERT_EQ(session.run_source(R"(
.variables 4
.var N int 0
.var R int 2
10 OP_ON_ERROR handler | OP_LET R [1 16 16 "COM1:9600,N,8,1" "" FN_COM_OPEN]
20 OP_OPEN ["O"] [1] ["COM1"] [0]
30 OP_ON_ERROR 0 | OP_ERROR [N R 100 * - 1000 +]
handler:
40 OP_LET N [FN_ERR] | OP_RESUME 0xFFFF
)"),
              1);
    // N is 61 from OPEN and R is -10 from FN_COM_OPEN. That gives 61 - (-10 × 100) + 1000 = 2061,
    // which is 1000 + 1000 + 61.
    EXPECT_EQ(session.messages(), probe_message(30, 1000 + 1000 + 61)) << session.messages();
}

// The cases cover quotes, raw bytes, blanks around key and value, and a mixed-case key; every one
// must leave COM1 closed.
INSTANTIATE_TEST_SUITE_P(WinIni, DamagedPortLine,
                         ::testing::Values(PortLineCase{"Missing", "COM1=HOME/none"},
                                           PortLineCase{"NoTerminal", "COM1=HOME/WIN.INI"},
                                           PortLineCase{"Folder", "COM1=HOME"},
                                           PortLineCase{"Empty", "COM1="},
                                           PortLineCase{"Quoted", "COM1=\"HOME/none\""},
                                           PortLineCase{"BinaryBytes", "com1=\xff\x01\x80"},
                                           PortLineCase{"Padded", "  Com1  =  HOME/none  "}),
                         CaseName());

}  // namespace
}  // namespace kova::testing
