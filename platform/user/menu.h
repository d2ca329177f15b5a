// Menus: the bar of a top-level window and its drop-downs, as handles to item lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// How menu calls name an item, and what an item is.
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_HILITE = 0x0080;
// The bits an item keeps as its state.
inline constexpr UINT MF_STATE_BITS = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// GetMenuState and friends when no such item exists.
inline constexpr UINT MENU_NO_ITEM = 0xFFFF;

struct MenuItem {
    UINT flags = 0;  // MF_POPUP, MF_SEPARATOR and the state bits
    UINT id = 0;     // the command id; 0 for separators and drop-downs
    HMENU popup;     // the drop-down it opens
    std::string text;

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    // Grey and disabled items are shown but choose nothing.
    bool choosable() const { return !separator() && (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

struct Menu {
    std::vector<MenuItem> items;
};

}  // namespace platform
