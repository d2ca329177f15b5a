// The clipboard kova keeps itself when the backend has no desktop.
#include "platform/user/clipboard.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/backends/headless_backend.h"

namespace platform {
namespace {

TEST(Clipboard, KeepsTextWithItsTerminatingZero) {
    std::ostringstream log;
    HeadlessBackend backend(log);
    Clipboard clipboard(backend);
    // Reading fails until the clipboard is open.
    EXPECT_FALSE(clipboard.GetClipboardData(CF_TEXT)) << "not open";
    ASSERT_TRUE(clipboard.OpenClipboard(HWND{1}));
    // A second window is refused while the first holds the clipboard.
    EXPECT_FALSE(clipboard.OpenClipboard(HWND{2})) << "open already";
    EXPECT_FALSE(clipboard.GetClipboardData(CF_TEXT));
    ASSERT_TRUE(clipboard.EmptyClipboard());
    ASSERT_TRUE(clipboard.SetClipboardData(CF_TEXT, "caf\xE9"));
    // The stored text carries its terminating zero, so four characters take 5 bytes.
    EXPECT_EQ(clipboard.GetClipboardData(CF_TEXT), std::string("caf\xE9\0", 5));
    // Only CF_TEXT is accepted.
    EXPECT_FALSE(clipboard.SetClipboardData(2, "bitmap"));
    ASSERT_TRUE(clipboard.CloseClipboard());
    // Setting fails once closed, but the data stays for the next opener.
    EXPECT_FALSE(clipboard.SetClipboardData(CF_TEXT, "closed"));

    ASSERT_TRUE(clipboard.OpenClipboard(HWND{2}));
    EXPECT_EQ(clipboard.GetClipboardData(CF_TEXT)->size(), 5u);
    ASSERT_TRUE(clipboard.EmptyClipboard());
    EXPECT_FALSE(clipboard.GetClipboardData(CF_TEXT));
    EXPECT_TRUE(clipboard.CloseClipboard());
    // Closing an already closed clipboard fails.
    EXPECT_FALSE(clipboard.CloseClipboard());
}

}  // namespace
}  // namespace platform
