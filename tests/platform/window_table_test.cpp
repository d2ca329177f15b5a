#include "platform/user/window_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint16_t> handles_forward(const WindowTable& table) {
    std::vector<std::uint16_t> found;
    for (const auto& [hwnd, window] : table) {
        EXPECT_EQ(&window, table.find(hwnd));
        found.push_back(hwnd.value);
    }
    return found;
}

std::vector<std::uint16_t> handles_backward(const WindowTable& table) {
    std::vector<std::uint16_t> found;
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        found.push_back(it->first.value);
    return found;
}

// Handles come back in any order once the numbers have wrapped; the walk stays in handle
// order, a window stays where it was made while others come and go, and a window made in
// an erased one's place starts empty.
TEST(WindowTable, WalksInHandleOrderAndKeepsWindowsInPlace) {
    WindowTable table;
    for (const std::uint16_t value : {40, 0xFFFF, 7, 300, 8}) {
        table.add(HWND(value)).text = "window " + std::to_string(value);
    }
    const Window* kept = table.find(HWND(300));
    EXPECT_EQ(handles_forward(table), (std::vector<std::uint16_t>{7, 8, 40, 300, 0xFFFF}));
    EXPECT_EQ(handles_backward(table), (std::vector<std::uint16_t>{0xFFFF, 300, 40, 8, 7}));

    table.erase(HWND(0xFFFF));  // the last
    table.erase(HWND(8));       // one in the middle
    table.erase(HWND(8));       // gone already
    table.erase(HWND(9));       // never there
    EXPECT_EQ(table.find(HWND(8)), nullptr);
    EXPECT_EQ(table.count(HWND(0xFFFF)), 0u);
    EXPECT_EQ(table.find(HWND{}), nullptr);
    EXPECT_EQ(handles_forward(table), (std::vector<std::uint16_t>{7, 40, 300}));
    EXPECT_EQ(table.find(HWND(300)), kept);
    EXPECT_EQ(kept->text, "window 300");

    Window& fresh = table.add(HWND(1));
    EXPECT_EQ(fresh.text, "");
    EXPECT_EQ(handles_forward(table), (std::vector<std::uint16_t>{1, 7, 40, 300}));
    EXPECT_EQ(table.find(HWND(300)), kept);
}

TEST(WindowTable, CountsEveryWayToAWindowThatMayChangeIt) {
    WindowTable table;
    const std::uint64_t start = table.changes();
    table.add(HWND(3));
    const std::uint64_t added = table.changes();
    EXPECT_GT(added, start);
    const WindowTable& seen = table;
    seen.find(HWND(3));
    for (const auto& entry : seen)
        static_cast<void>(entry);
    EXPECT_EQ(table.changes(), added);
    table.find(HWND(3));
    EXPECT_GT(table.changes(), added);
    const std::uint64_t found = table.changes();
    table.erase(HWND(3));
    EXPECT_GT(table.changes(), found);
}

}  // namespace
}  // namespace platform
