// The program's menus: the subroutine of every menu item, by menu and entry.
#pragma once

#include <array>
#include <cstdint>

namespace kova {

struct MenuState {
    static constexpr int kMenus = 12;    // menus 1 to 11; row 0 unused by programs
    static constexpr int kEntries = 12;  // entry e: command id m * 100 + e + 1

    std::array<std::array<std::uint16_t, kEntries>, kMenus> MenuHandlerTable{};
    bool MenusDefined = false;

    // The subroutine of menu m's entry e, or 0 when there is none (or no such entry).
    std::uint16_t handler(int m, int e) const {
        if (m < 0 || m >= kMenus || e < 0 || e >= kEntries) return 0;
        return MenuHandlerTable[static_cast<std::size_t>(m)][static_cast<std::size_t>(e)];
    }
};

}  // namespace kova
