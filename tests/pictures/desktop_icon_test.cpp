// The desktop's icon of kova's window on a private X server: the module's icon, then
// the first image of the icon file a program chooses, its mask as transparency.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/pictures/icon_bytes.h"
#include "tests/support/kova_process.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

TEST(DesktopIcon, IsTheModuleIconUntilAProgramChoosesAnIconFile) {
    if (!on_path("Xvfb") || !on_path("xdotool") || !on_path("xprop"))
        GTEST_SKIP() << "needs Xvfb, xdotool and xprop";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    const std::string icon = write_temp_file(icon_file(), ".ico");
    std::string source = R"(
        .variables 8
        .var A double 0
        wait:
        10 OP_JUMP_IF_FALSE [FN_MOUSE_CLICK] wait
        20 OP_LET A ["ICONFILE" FN_SET_ICON_PICTURE]
        spin:
        30 OP_GOTO spin
    )";
    source.replace(source.find("ICONFILE"), 8, temp_dos_name(icon));
    KovaProcess kova(server, {write_temp_file(assemble_or_fail(source))});
    ASSERT_GT(kova.pid(), 0);
    const std::string window = kova.main_window();
    ASSERT_FALSE(window.empty());
    // Width, height, then ARGB rows top first.
    const auto desktop_icon = [&] {
        return first_line(run("DISPLAY=" + server.display() + " xprop -notype -id " + window +
                              " -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null"));
    };
    EXPECT_EQ(desktop_icon().rfind("_NET_WM_ICON = 32, 32, ", 0), 0u) << desktop_icon();
    const std::string chosen = "_NET_WM_ICON = 2, 2, 4278190335, 16777215, 4294901760, 4278255360";
    for (int attempt = 0; attempt < 20 && desktop_icon() != chosen; ++attempt) {
        kova.xdotool("mousemove --sync --window " + window + " 20 40 click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(desktop_icon(), chosen);
}

}  // namespace
}  // namespace kova::testing
