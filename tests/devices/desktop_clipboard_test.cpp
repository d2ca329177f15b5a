// The clipboard of a real window, shared with other X programs: xclip reads what the
// program set while it waits in INPUT, and the program reads what xclip set.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/kova_process.h"
#include "tests/support/session.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

TEST(DesktopClipboard, TextCrossesToOtherProgramsAndBackInItsCodePage) {
    if (!on_path("Xvfb") || !on_path("xdotool") || !on_path("xclip"))
        GTEST_SKIP() << "needs Xvfb, xdotool and xclip";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    // The program sets "café" (Windows-1252), then waits for the line "go" and ends with
    // status 0 when the clipboard holds "naïve", else with an error.
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 4
        .var LINE string 0
        10 OP_LET LINE ["caf" 233 FN_CHR + FN_SET_CLIPBOARD FN_STR]
        ask:
        20 OP_INPUT LINE | OP_INPUT_STORE
        30 OP_JUMP_IF_FALSE [LINE "go" =] ask
        40 OP_JUMP_IF_TRUE [FN_CLIPBOARD_TEXT "na" 239 FN_CHR + "ve" + =] done
        50 OP_ERROR [5]
        done:
        60 OP_END
    )"));
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    const std::string window = kova.main_window();
    const std::string xclip = "DISPLAY=" + server.display() + " xclip -selection clipboard";
    std::string pasted;
    for (int look = 0; look < 100 && pasted != "caf\u00e9"; ++look) {
        pasted = run(xclip + " -o 2>/dev/null");
        if (pasted != "caf\u00e9") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(pasted, "caf\u00e9");
    run("printf 'na\\303\\257ve' | " + xclip + " -i >/dev/null 2>&1");
    std::optional<int> status;
    for (int attempt = 0; attempt < 10 && !status; ++attempt) {
        kova.xdotool("windowfocus --sync " + window + " type go");
        kova.xdotool("key --window " + window + " Return");
        status = kova.wait_for_exit(std::chrono::seconds(2));
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kova::testing
