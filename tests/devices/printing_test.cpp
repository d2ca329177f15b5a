// LPRINT into the PrintFile and the printing pass onto a PDF printer named in WIN.INI.
#include "devices/printing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/case_names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

// Scales printer units to PDF points at 72/300 each: the 50-unit line height used below is 12
// points.
constexpr double kPoints = 72.0 / 300;

// Points KOVA_HOME at the fixture's folder and restores the earlier value afterwards. A variable
// that was unset and one that was empty both end up unset.
class Printing : public ::testing::Test {
  protected:
    Printing() {
        // The value is copied into a string, because the pointer from getenv need not stay valid
        // once setenv changes the variable.
        previous_ = std::getenv("KOVA_HOME") ? std::getenv("KOVA_HOME") : "";
        setenv("KOVA_HOME", folder_.path().c_str(), 1);
    }
    ~Printing() override {
        if (previous_.empty())
            unsetenv("KOVA_HOME");
        else
            setenv("KOVA_HOME", previous_.c_str(), 1);
    }
    // Writes a [windows] section holding just the given line; an empty argument leaves a section
    // without a Device line.
    void printer(const std::string& device) {
        folder_.write("WIN.INI", "[windows]\r\n" + device + "\r\n");
    }
    std::string pdf() const { return folder_ / "out.pdf"; }

    TempFolder folder_;
    std::string previous_;
};

TEST_F(Printing, ItemsTabsAndPlacementReachThePage) {
    printer("Device=PDF, pdf, " + pdf());
    Session session;
    ASSERT_EQ(session.run_source(R"(
10 OP_LPRINT ["one"] | OP_LPRINT ["two"] | OP_LPRINT_END
20 OP_LPRINT ["a"] {} | OP_LPRINT [12] | OP_LPRINT_END
30 OP_LPRINT [27 FN_CHR "1" + 5 FN_CHR + 10 FN_CHR +]
40 OP_LPRINT ["placed"] | OP_LPRINT_END
50 OP_LPRINT [27 FN_CHR "2" +] | OP_LPRINT_END
60 OP_LPRINT ["bold"]
70 OP_SEND_PRINT_FILE
80 OP_END
)"),
              0)
        << session.messages();
    const auto pages = pdf_pages(pdf());
    ASSERT_EQ(pages.size(), 1u);
    const auto& words = pages[0].words;
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(words[0].text, "onetwo");
    // Two items with no separator between them print as the single word "onetwo". The next line
    // sits 50 units, that is 12 points, away.
    EXPECT_NEAR(words[0].y - words[1].y, -50 * kPoints, 1) << "one line height apart";
    EXPECT_EQ(words[1].text, "a");
    EXPECT_EQ(words[2].text, "12");
    // The tab goes to column 9, where the number starts with its sign's blank.
    EXPECT_NEAR(words[2].x - words[1].x, 9 * 30 * kPoints, 1);
    EXPECT_EQ(words[3].text, "placed");
    EXPECT_NEAR(words[3].x, (75 + 9 * 30 + 1) * kPoints, 1) << "escape 1 placed it";
    EXPECT_NEAR(words[3].y - words[0].y, 4 * 50 * kPoints, 1) << "on line 5";
    EXPECT_EQ(words[4].text, "bold");
}

TEST_F(Printing, AFullPagePlusALineAndAFinalFormFeed) {
    printer("Device=PDF,pdf," + pdf());
    Session session;
    ASSERT_EQ(session.run_source(R"(
.variables 2
.var I int 0
10 OP_LET I [0]
loop:
20 OP_LPRINT [I] | OP_LPRINT_END | OP_LET I [I 1 +]
30 OP_JUMP_IF_FALSE [I 67 =] loop
40 OP_LPRINT [12 FN_CHR] | OP_LPRINT_END
50 OP_SEND_PRINT_FILE
60 OP_END
)"),
              0)
        << session.messages();
    const auto pages = pdf_pages(pdf());
    ASSERT_EQ(pages.size(), 3u) << "66 lines, then one, then the empty page the form feed ends";
    ASSERT_FALSE(pages[0].words.empty());
    EXPECT_EQ(pages[0].words.front().text, "0");
    EXPECT_EQ(pages[0].words.back().text, "65");
    ASSERT_EQ(pages[1].words.size(), 1u);
    EXPECT_EQ(pages[1].words[0].text, "66");
    EXPECT_TRUE(pages[2].words.empty());
}

// Three setups share this test. Paper=Letter makes FN_PRINTER_LINES 62, read back as 1062. No
// Device line gives the PREPARING box. A port inside a missing folder gives the job-start box. The
// last two runs still end with status 0.
TEST_F(Printing, PrinterLinesAndTheBoxesWhenThereIsNoPrinter) {
    folder_.write("WIN.INI", "[Devices]\nPaper=Letter\n[windows]\nDevice=PDF,pdf," + pdf());
    Session letter;
    ASSERT_EQ(letter.run_source("10 OP_ERROR [FN_PRINTER_LINES 1000 +]\n"), 1);
    EXPECT_NE(letter.messages().find("1062"), std::string::npos) << letter.messages();

    printer("");
    Session none;
    ASSERT_EQ(none.run_source("10 OP_LPRINT [FN_PRINTER_LINES] | OP_LPRINT_END\n20 "
                              "OP_SEND_PRINT_FILE\n30 OP_END\n"),
              0);
    EXPECT_NE(none.messages().find("MessageBox [PREPARING]: Cannot print 'print file'!"),
              std::string::npos)
        << none.messages();

    printer("Device=PDF,pdf," + (folder_ / "missing/out.pdf"));
    Session refused;
    ASSERT_EQ(refused.run_source("10 OP_LPRINT [1] | OP_LPRINT_END\n20 OP_SEND_PRINT_FILE\n30 "
                                 "OP_END\n"),
              0);
    EXPECT_NE(refused.messages().find("MessageBox []: Unable to start print job!"),
              std::string::npos)
        << refused.messages();
}

// NEXT.IMG is found in the folder given as drive C. The first program's LPRINT output survives the
// CHAIN and comes out in the same single job as the second program's output.
TEST_F(Printing, OutputCollectedBeforeChainIsPrintedWithTheNextProgramsAtItsEnd) {
    printer("Device=PDF,pdf," + pdf());
    TempFolder drive_c;
    const auto next = assemble_or_fail("10 OP_LPRINT [\"second\"] | OP_LPRINT_END\n20 OP_END\n");
    drive_c.write("NEXT.IMG", std::string(next.begin(), next.end()));
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
10 OP_LPRINT ["first"] | OP_LPRINT_END
20 OP_LPRINT_USING ["##.# [###]"] {[3.14159#]} {[42]} | OP_LPRINT_END
30 OP_CHAIN_COMMON ["NEXT.IMG"] 0
)")));
    session.use_drive_c(drive_c.path().string());
    ASSERT_EQ(session.run(), 0) << session.messages();
    const auto pages = pdf_pages(pdf());
    ASSERT_EQ(pages.size(), 1u) << "one job at the end";
    std::string text;
    for (const PdfWord& word : pages[0].words)
        text += word.text + " ";
    // "##.#" rounds 3.14159 to 3.1, and "[###]" right-aligns 42 in three places. The blank inside
    // "[ 42]" splits it into the words "[" and "42]", which the join puts back together.
    EXPECT_EQ(text, "first 3.1 [ 42] second ");
}

// The run fails with status 1, but what LPRINT had collected is still printed.
TEST_F(Printing, AnUntrappedErrorStillPrintsWhatWasCollected) {
    printer("Device=PDF,pdf," + pdf());
    Session session;
    ASSERT_EQ(session.run_source("10 OP_LPRINT [\"kept\"] | OP_LPRINT_END\n20 OP_ERROR [7]\n"), 1);
    const auto pages = pdf_pages(pdf());
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].text, "kept");
}

struct DeviceLineCase {
    std::string name;
    std::string line;     // the [windows] Device line as it stands in WIN.INI
    std::string message;  // the box the printing pass shows, or empty when it printed
};

void PrintTo(const DeviceLineCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedDeviceLine : public Printing, public ::testing::WithParamInterface<DeviceLineCase> {};

TEST_P(DamagedDeviceLine, GivesTheBoxOrPrints) {
    std::string line = GetParam().line;
    // Every OUT is replaced, not just the first, so a case may use the output path more than once.
    for (std::string::size_type at; (at = line.find("OUT")) != std::string::npos;)
        line.replace(at, 3, pdf());
    folder_.write("WIN.INI", "[windows]\r\n" + line + "\r\n");
    Session session;
    ASSERT_EQ(session.run_source("10 OP_LPRINT [\"x\"] | OP_LPRINT_END\n20 OP_SEND_PRINT_FILE\n"
                                 "30 OP_END\n"),
              0);
    // An empty expected message means the line was usable: no box appears and one page is printed.
    if (GetParam().message.empty()) {
        EXPECT_EQ(session.messages(), "");
        ASSERT_EQ(pdf_pages(pdf()).size(), 1u);
    } else {
        EXPECT_NE(session.messages().find(GetParam().message), std::string::npos)
            << session.messages();
    }
}

// Blanks around the key, the value and each part, and a fully quoted value, still print. The
// BinaryBytes string is built with length 16 so its zero byte stays in: 7 + 2 + 4 + 1 + 1 + 1.
INSTANTIATE_TEST_SUITE_P(
    WinIni, DamagedDeviceLine,
    ::testing::Values(DeviceLineCase{"Blanks", "  Device  =  PDF ,  pdf ,  OUT  ", ""},
                      DeviceLineCase{"Quoted", "Device=\"PDF,pdf,OUT\"", ""},
                      DeviceLineCase{"NoEquals", "Device PDF,pdf,OUT", "[PREPARING]"},
                      DeviceLineCase{"Empty", "Device=", "[PREPARING]"},
                      DeviceLineCase{"NameOnly", "Device=PDF", "[PREPARING]"},
                      DeviceLineCase{"EmptyDriver", "Device=PDF,,OUT", "[PREPARING]"},
                      DeviceLineCase{"UnknownDriver", "Device=PDF,HPPCL,LPT1:", "[PREPARING]"},
                      DeviceLineCase{"EmptyPort", "Device=PDF,pdf,", "[PREPARING]"},
                      DeviceLineCase{"Commas", "Device=,,,,", "[PREPARING]"},
                      DeviceLineCase{"BinaryBytes", std::string("Device=\xff\x01,pdf\x00,\x80", 16),
                                     "[PREPARING]"},
                      DeviceLineCase{"PortInAMissingFolder", "Device=PDF,pdf,OUT/none/x.pdf",
                                     "Unable to start print job!"}),
    CaseName());

// Only the first two commas split the entry, so the port keeps later commas ("/tmp/x, y"). Blanks
// around each part are dropped, and missing parts come back empty.
TEST(DeviceEntry, SplitsAtCommasDroppingBlanksAroundTheParts) {
    const DeviceEntry three = split_device_entry(" HP LaserJet , cups ,  /tmp/x, y ");
    EXPECT_EQ(three.device, "HP LaserJet");
    EXPECT_EQ(three.driver, "cups");
    EXPECT_EQ(three.port, "/tmp/x, y");
    const DeviceEntry two = split_device_entry("office,cups");
    EXPECT_EQ(two.driver, "cups");
    EXPECT_EQ(two.port, "");
    EXPECT_EQ(split_device_entry("alone").driver, "");
}

}  // namespace
}  // namespace kova::testing
