// Print jobs through a print server of the test's own: PostScript handed to lp, a queue
// that writes its jobs to a file, and a queue that refuses them.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/gdi/printer.h"
#include "tests/support/pdf_text.h"
#include "tests/support/private_cups.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace platform {
namespace {

using kova::testing::pdf_pages;
using kova::testing::run;

// Device units at 300 dots per inch turned into PostScript points (72 per inch): 0.24 points per
// dot.
constexpr double kPoints = 72.0 / 300;

class CupsPrinting : public ::testing::Test {
  protected:
    void SetUp() override {
        // When the private print server cannot run, trouble() tells why and the test is skipped
        // rather than failed.
        if (!cups_.trouble().empty()) GTEST_SKIP() << cups_.trouble();
        // The "kova" queue writes every job it takes to job.ps in the test's temporary folder.
        ASSERT_TRUE(cups_.add_file_queue("kova", out_ / "job.ps"));
    }
    // One page with a word on it; what EndDoc said.
    PrintOutcome print(const std::string& queue, const std::string& word) {
        auto dc = printers_.CreateDC("cups", queue, "lp");
        EXPECT_TRUE(dc);
        // With no DC the outcome is a failure with its own message, so the callers' checks still
        // run.
        if (!dc) return {.printed = false, .message = "no printer"};
        EXPECT_GT(dc->StartDoc("Application: TEST.IMG"), 0);
        // x = 1 + 4 * 30 = 121 device units, the position the first test expects to find the word
        // at.
        dc->TextOut(1 + 4 * 30, 100, word);
        dc->NewFrame();
        return dc->EndDoc();
    }

    kova::testing::PrivateCups cups_;
    kova::testing::TempFolder out_;
    std::ostringstream log_;
    // Jobs go to the server's queues, and a refused page is kept as a PDF in the start folder, as
    // the second test checks.
    Printers printers_{PrinterOptions{.start_folder = out_.path().string(),
                                      .print_to = {},
                                      .use_queues = true,
                                      .paper = Paper::A4},
                       log_};
};

TEST_F(CupsPrinting, AJobReachesTheQueueAsTextInItsPlace) {
    const PrintOutcome outcome = print("kova", "queued");
    EXPECT_TRUE(outcome.printed) << outcome.message;
    ASSERT_TRUE(cups_.wait_for_jobs(1));
    // The job file is turned into PDF so its words and their places can be read.
    run("ps2pdf " + (out_ / "job.ps") + " " + (out_ / "job.pdf"));
    const auto pages = pdf_pages(out_ / "job.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].text, "queued");
    // (75 + 121) * 0.24 = 47.04 points, within one point either way.
    EXPECT_NEAR(pages[0].words[0].x, (75 + 1 + 4 * 30) * kPoints, 1);
}

TEST_F(CupsPrinting, TheDefaultQueueAndRefusedJobs) {
    // Makes "kova" the server's default queue, so the queue name "default" reaches it.
    run("lpadmin -d kova 2>&1");
    EXPECT_TRUE(print("default", "default").printed);
    ASSERT_TRUE(cups_.wait_for_jobs(1));

    // The queue now refuses jobs: the outcome must say "refused" and name the PDF the page was
    // kept in instead.
    run("cupsreject kova 2>&1");
    const PrintOutcome refused = print("kova", "kept");
    EXPECT_FALSE(refused.printed);
    EXPECT_NE(refused.message.find("refused"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find(out_ / "kova-print.pdf"), std::string::npos) << refused.message;
    EXPECT_EQ(pdf_pages(out_ / "kova-print.pdf").at(0).words.at(0).text, "kept");
}

}  // namespace
}  // namespace platform
