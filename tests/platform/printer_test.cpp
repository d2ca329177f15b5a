// The printer device: pages into PDF files, where jobs go, and the printer's metrics.
#include "platform/gdi/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using kova::testing::pdf_pages;

// 300 printer units make an inch of 72 points, so 2480 units across A4 are about 595 points.
constexpr double kPoints = 72.0 / 300;  // points per printer unit

class PrinterTest : public ::testing::Test {
  protected:
    // Starting in the temporary folder makes relative output names such as "out.pdf" land there.
    // The log lets tests read where a job went.
    Printers make(PrinterOptions options = {}) {
        options.start_folder = folder_.path().string();
        return Printers(options, log_);
    }
    // One document of one page with the given lines, one line height apart.
    static void print(PrinterDC& dc, const std::vector<std::string>& lines) {
        // A positive StartDoc result means the document was opened. Lines go 50 units apart, one
        // font height, starting at y = 50.
        ASSERT_GT(dc.StartDoc("Application: TEST.IMG"), 0);
        int y = 50;
        for (const std::string& line : lines) {
            dc.TextOut(1, y, line);
            y += 50;
        }
        dc.NewFrame();
        EXPECT_TRUE(dc.EndDoc().printed);
    }

    kova::testing::TempFolder folder_;
    std::ostringstream log_;
};

TEST_F(PrinterTest, MetricsOfTheFixedPitchFontAndTheSheet) {
    Printers printers = make();
    auto dc = printers.CreateDC("pdf", "PDF", "out.pdf");
    ASSERT_TRUE(dc);
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc->GetTextMetrics(metrics));
    // The font is 50 units high with no extra leading, and a character is 30 units wide.
    EXPECT_EQ(metrics.tmHeight, 50);
    EXPECT_EQ(metrics.tmExternalLeading, 0);
    EXPECT_EQ(metrics.tmAveCharWidth, 30);
    // A4 is 8.27 by 11.69 inches, which at 300 units an inch gives 2480 by 3508.
    EXPECT_EQ(dc->GetPhysPageSize(), (POINT{2480, 3508}));  // A4 at 300 units an inch
    printers.set_paper(Paper::Letter);
    // Changing the paper also changes an existing device's page size: 8.5 by 11 inches give 2550
    // by 3300.
    EXPECT_EQ(dc->GetPhysPageSize(), (POINT{2550, 3300}));
}

TEST_F(PrinterTest, TextLandsInsideTheMarginAsTextOfItsOwnCodePage) {
    Printers printers = make();
    // The driver name matches regardless of case ("PDF" as well as "pdf"), and any device name is
    // accepted.
    auto dc = printers.CreateDC("PDF", "anything", "out.pdf");
    ASSERT_TRUE(dc);
    ASSERT_GT(dc->StartDoc("Application: TEST.IMG"), 0);
    dc->TextOut(1, 50, "caf\xE9 first");
    dc->TextOut(9 * 30 + 1, 150, "shifted");
    dc->SetPixel(10, 10, RGB(0, 0, 0));
    dc->MoveTo(10, 10);
    dc->LineTo(500, 500);
    dc->NewFrame();
    dc->TextOut(1, 50, "second");
    dc->NewFrame();
    ASSERT_TRUE(dc->EndDoc().printed);

    const auto pages = pdf_pages(folder_ / "out.pdf");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, 2480 * kPoints, 0.5);
    EXPECT_NEAR(pages[0].height, 3508 * kPoints, 0.5);
    // Only the three words come back. The pixel and the line are drawn but are not text.
    ASSERT_EQ(pages[0].words.size(), 3u);
    EXPECT_EQ(pages[0].words[0].text, "caf\u00e9");
    // The printable area starts a quarter inch (18 points) inside the sheet.
    EXPECT_NEAR(pages[0].words[0].x, (75 + 1) * kPoints, 0.5);
    // "café " is five characters of 30 units, so "first" starts 150 units after the first word.
    EXPECT_NEAR(pages[0].words[1].x, (75 + 1 + 5 * 30) * kPoints, 0.5) << "30 units a character";
    EXPECT_EQ(pages[0].words[2].text, "shifted");
    // 9 * 30 + 1 = 271 units, plus the 75-unit margin.
    EXPECT_NEAR(pages[0].words[2].x, (75 + 271) * kPoints, 0.5);
    // The two lines were written at y = 50 and y = 150, which are 100 units apart.
    EXPECT_NEAR(pages[0].words[2].y - pages[0].words[0].y, 100 * kPoints, 0.5);
    ASSERT_EQ(pages[1].words.size(), 1u);
    EXPECT_EQ(pages[1].words[0].text, "second");
}

TEST_F(PrinterTest, LaterJobsIntoANamedFileAreNumbered) {
    Printers printers = make();
    for (const char* text : {"one", "two", "three"}) {
        auto dc = printers.CreateDC("pdf", "PDF", "job.pdf");
        ASSERT_TRUE(dc);
        print(*dc, {text});
    }
    // The first job keeps the given name. Later jobs into the same name get -2, then -3.
    EXPECT_EQ(pdf_pages(folder_ / "job.pdf").at(0).words.at(0).text, "one");
    EXPECT_EQ(pdf_pages(folder_ / "job-2.pdf").at(0).words.at(0).text, "two");
    EXPECT_EQ(pdf_pages(folder_ / "job-3.pdf").at(0).words.at(0).text, "three");
}

TEST_F(PrinterTest, PrintToTakesEveryJob) {
    Printers printers = make(PrinterOptions{
        .start_folder = {}, .print_to = "all.pdf", .use_queues = true, .paper = Paper::Letter});
    auto dc = printers.CreateDC("cups", "default", "lp");
    ASSERT_TRUE(dc);
    print(*dc, {"letter"});
    const auto pages = pdf_pages(folder_ / "all.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 0.5);
    EXPECT_NEAR(pages[0].height, 792, 0.5);
}

TEST_F(PrinterTest, WithoutQueuesJobsGoToTheFirstFreeFallbackFile) {
    Printers printers = make(PrinterOptions{
        .start_folder = {}, .print_to = {}, .use_queues = false, .paper = Paper::A4});
    // A folder holding the second fallback name makes that name unusable, so the second job must
    // skip to -3.
    std::filesystem::create_directory(folder_.path() / "kova-print-2.pdf");  // taken
    for (const char* text : {"first", "second"}) {
        auto dc = printers.CreateDC("cups", "office", "");
        ASSERT_TRUE(dc);
        print(*dc, {text});
    }
    EXPECT_EQ(pdf_pages(folder_ / "kova-print.pdf").at(0).words.at(0).text, "first");
    EXPECT_EQ(pdf_pages(folder_ / "kova-print-3.pdf").at(0).words.at(0).text, "second");
    // The log names the file the job went to.
    EXPECT_NE(log_.str().find(folder_ / "kova-print-3.pdf"), std::string::npos) << log_.str();
}

TEST_F(PrinterTest, UnknownDriversAndUnwritableFiles) {
    Printers printers = make();
    // An unknown driver gets no device. The same goes for a PDF device with no file name and a
    // queue device with no queue name.
    EXPECT_FALSE(printers.CreateDC("HPPCL", "LaserJet", "LPT1:"));
    EXPECT_FALSE(printers.CreateDC("pdf", "PDF", ""));
    EXPECT_FALSE(printers.CreateDC("cups", "", ""));
    auto dc = printers.CreateDC("pdf", "PDF", "no/such/folder/out.pdf");
    ASSERT_TRUE(dc);
    // The device is created, but opening its file under a missing folder fails. StartDoc is then
    // negative, and nothing is printed.
    EXPECT_LT(dc->StartDoc("Application: TEST.IMG"), 0);
    EXPECT_FALSE(dc->EndDoc().printed);
}

}  // namespace
}  // namespace platform
