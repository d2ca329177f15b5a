// Menu choices scripted for a run nobody watches (--menu, a script's menu steps): each is
// clicked in the bar of the window that has one, or reported unavailable.
#include <charconv>

#include "platform/user/menu_text.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The item of a menu whose text names it, as a person would write it.
const MenuItem* named_item(const Menu& menu, std::string_view name) {
    const std::string key = menu_text_key(name);
    for (const MenuItem& item : menu.items) {
        if (!item.separator() && menu_text_key(item.text) == key) return &item;
    }
    return nullptr;
}

}  // namespace

std::optional<UINT> WindowManager::available_choice(HWND hwnd, std::string_view choice) const {
    const Menu* bar = find_menu(GetMenu(hwnd));
    if (!bar || !IsWindowEnabled(hwnd)) return std::nullopt;
    if (choice.starts_with('#')) {
        unsigned id = 0;
        const auto [end, error] =
            std::from_chars(choice.data() + 1, choice.data() + choice.size(), id);
        if (error != std::errc() || end != choice.data() + choice.size()) return std::nullopt;
        for (const MenuItem& title : bar->items) {
            if (title.id == id && title.choosable() && !title.popup) return id;
            const Menu* drop_down = title.popup ? find_menu(title.popup) : nullptr;
            if (!drop_down || !title.choosable()) continue;
            for (const MenuItem& item : drop_down->items) {
                if (item.id == id && item.choosable()) return id;
            }
        }
        return std::nullopt;
    }
    const auto arrow = choice.find('>');
    const MenuItem* title = named_item(*bar, trimmed(choice.substr(0, arrow)));
    if (!title || !title->choosable()) return std::nullopt;
    if (arrow == std::string_view::npos) {
        // A title alone is a command in the bar.
        if (title->popup) return std::nullopt;
        return title->id;
    }
    const Menu* drop_down = title->popup ? find_menu(title->popup) : nullptr;
    const MenuItem* item =
        drop_down ? named_item(*drop_down, trimmed(choice.substr(arrow + 1))) : nullptr;
    if (!item || !item->choosable() || item->popup) return std::nullopt;
    return item->id;
}

void WindowManager::take_menu_choice(std::string_view choice) {
    HWND owner;
    for (const auto& [hwnd, window] : windows_) {
        if (!window.is_child() && window.menu) {
            owner = hwnd;
            break;
        }
    }
    const std::optional<UINT> id = owner ? available_choice(owner, trimmed(choice)) : std::nullopt;
    log_line("Menu [" + std::string(choice) + "]: " + (id ? std::to_string(*id) : "unavailable"));
    if (id) PostMessage(owner, WM_COMMAND, *id, 0);
}

}  // namespace platform
