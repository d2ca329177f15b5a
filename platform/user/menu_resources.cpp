// The menu resources of the runtime, loaded by name.
#include <array>
#include <cctype>

#include "platform/user/window_manager.h"

namespace platform {
namespace {

struct MenuResourceItem {
    UINT flags;
    UINT id;
    std::string_view text;
};

struct MenuResource {
    std::string_view name;
    std::array<MenuResourceItem, 1> items;
};

// "KOVA" only reserves the bar: its placeholder is removed once the window exists.
constexpr std::array<MenuResource, 1> kMenuResources = {{
    {"KOVA", {{{MF_STRING, 100, " "}}}},
}};

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

HMENU WindowManager::LoadMenu(std::string_view name) {
    for (const MenuResource& resource : kMenuResources) {
        if (!same_name(resource.name, name)) continue;
        const HMENU menu = CreateMenu();
        for (const MenuResourceItem& item : resource.items)
            AppendMenu(menu, item.flags, item.id, item.text);
        return menu;
    }
    return HMENU{};
}

}  // namespace platform
