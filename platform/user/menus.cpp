// Menus as item lists: creating, changing and reading them, and a window's bar.
#include <algorithm>

#include "platform/handles.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

// Drop-downs inside drop-downs are few levels deep; the bound stops a menu put inside itself.
constexpr int kDeepestMenu = 8;

// Builds a stored item. Only the state, popup and separator bits of flags are kept, so lookup bits
// such as MF_BYPOSITION never reach GetMenuState. A separator keeps nothing else. Any other item
// holds either a drop-down or a command id, and the id stays at its default whenever a popup is
// given.
MenuItem make_item(UINT flags, UINT id, HMENU popup, std::string_view text) {
    MenuItem item;
    item.flags = flags & (MF_STATE_BITS | MF_POPUP | MF_SEPARATOR);
    if (item.separator()) return item;
    item.text = std::string(text);
    if (popup) {
        item.popup = popup;
    } else {
        item.id = id;
    }
    return item;
}

}  // namespace

Menu* WindowManager::find_menu(HMENU menu) {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

const Menu* WindowManager::find_menu(HMENU menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

// Finds where an item lives. By position, only the given menu is looked at and the index must be
// in range. By command, the search runs depth first through drop-downs and returns the menu that
// directly holds the match, not the menu the caller passed in.
std::optional<WindowManager::ItemPlace> WindowManager::find_item(HMENU menu, UINT position,
                                                                 UINT flags, int depth) const {
    const Menu* found = find_menu(menu);
    // Each nested call adds one to depth, so a chain of drop-downs that leads back to itself ends
    // here instead of recursing without end.
    if (!found || depth > kDeepestMenu) return std::nullopt;
    if (flags & MF_BYPOSITION) {
        // A position equal to the item count fails here, although insert_item accepts it and
        // appends.
        if (position >= found->items.size()) return std::nullopt;
        return ItemPlace{menu, position};
    }
    for (std::size_t i = 0; i < found->items.size(); ++i) {
        const MenuItem& item = found->items[i];
        // The id of a drop-down item is never compared; only its inner items can match. When ids
        // are duplicated, the first match in depth-first order wins.
        if (item.popup) {
            if (auto inner = find_item(item.popup, position, flags, depth + 1)) return inner;
        } else if (!item.separator() && item.id == position) {
            return ItemPlace{menu, i};
        }
    }
    return std::nullopt;
}

// Looks the menu up again, so a place kept across a change gives null, not a dangling item, once
// its menu or index is gone.
MenuItem* WindowManager::item_at(const ItemPlace& place) {
    Menu* menu = find_menu(place.menu);
    return menu && place.index < menu->items.size() ? &menu->items[place.index] : nullptr;
}

HMENU WindowManager::CreateMenu() {
    // The handle becomes the key of a fresh empty Menu.
    const HMENU menu = free_handle<HMENU>(menus_, next_menu_, 1);
    menus_.emplace(menu, Menu{});
    return menu;
}

BOOL WindowManager::DestroyMenu(HMENU menu) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return 0;
    // The items are moved out and the entry is erased before recursing. A loop of drop-downs that
    // returns to this handle then finds nothing and stops, and a submenu listed twice fails
    // harmlessly the second time.
    const std::vector<MenuItem> items = std::move(it->second.items);
    menus_.erase(it);
    for (const MenuItem& item : items) {
        if (item.popup) DestroyMenu(item.popup);
    }
    return 1;
}

BOOL WindowManager::AppendMenu(HMENU menu, UINT flags, UINT id, std::string_view text) {
    Menu* found = find_menu(menu);
    if (!found) return 0;
    // MF_POPUP is cleared so that a command item can never claim to be a drop-down.
    found->items.push_back(make_item(flags & ~MF_POPUP, id, HMENU{}, text));
    return 1;
}

BOOL WindowManager::AppendMenu(HMENU menu, UINT flags, HMENU popup, std::string_view text) {
    Menu* found = find_menu(menu);
    // Both menus must exist, and only direct self-insertion is refused here. Longer loops are
    // stopped by the depth bound in find_item and by the erase-first order in DestroyMenu.
    if (!found || !find_menu(popup) || popup == menu) return 0;
    found->items.push_back(make_item(flags | MF_POPUP, 0, popup, text));
    return 1;
}

// By command, the new item goes before the found item, inside whichever submenu holds it, and an
// unknown id fails. By position, the index is clamped to the end: with 3 items, position 10 gives
// at = 3, an append.
BOOL WindowManager::insert_item(HMENU menu, UINT position, UINT flags, MenuItem item) {
    if (!(flags & MF_BYPOSITION)) {
        const auto place = find_item(menu, position, flags);
        if (!place) return 0;
        Menu& holder = *find_menu(place->menu);
        holder.items.insert(holder.items.begin() + static_cast<std::ptrdiff_t>(place->index),
                            std::move(item));
        return 1;
    }
    Menu* found = find_menu(menu);
    if (!found) return 0;
    // Past the end appends.
    const std::size_t at = std::min<std::size_t>(position, found->items.size());
    found->items.insert(found->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return 1;
}

BOOL WindowManager::InsertMenu(HMENU menu, UINT position, UINT flags, UINT id,
                               std::string_view text) {
    return insert_item(menu, position, flags, make_item(flags & ~MF_POPUP, id, HMENU{}, text));
}

BOOL WindowManager::InsertMenu(HMENU menu, UINT position, UINT flags, HMENU popup,
                               std::string_view text) {
    // Same checks as the drop-down form of AppendMenu, applied before any lookup.
    if (!find_menu(popup) || popup == menu) return 0;
    return insert_item(menu, position, flags, make_item(flags | MF_POPUP, 0, popup, text));
}

BOOL WindowManager::DeleteMenu(HMENU menu, UINT position, UINT flags) {
    const auto place = find_item(menu, position, flags);
    if (!place) return 0;
    Menu& holder = *find_menu(place->menu);
    // The item is copied because erase invalidates the reference. Its drop-down is destroyed
    // together with it.
    const MenuItem item = holder.items[place->index];
    holder.items.erase(holder.items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (item.popup) DestroyMenu(item.popup);
    return 1;
}

BOOL WindowManager::ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id,
                               std::string_view text) {
    // The item found, nested or not, is replaced in place. The id given is ignored for a
    // drop-down, because make_item stores an id only when there is no popup.
    const auto place = find_item(menu, position, flags);
    MenuItem* item = place ? item_at(*place) : nullptr;
    if (!item) return 0;
    // A drop-down keeps its menu; the new text and state replace the old.
    const HMENU popup = item->popup;
    *item = make_item(flags & ~MF_POPUP, id, popup, text);
    // make_item received flags without MF_POPUP, so the bit is put back for an item that still
    // owns a drop-down.
    if (popup) item->flags |= MF_POPUP;
    return 1;
}

// Copies only the mask bits of flags into the item and returns the old masked bits, or -1 when
// there is no such item. Example: CheckMenuItem with MF_CHECKED on an unchecked item returns 0 and
// sets the bit. Lookup bits in flags choose the search but are masked away.
int WindowManager::change_state(HMENU menu, UINT id, UINT flags, UINT mask) {
    const auto place = find_item(menu, id, flags);
    MenuItem* item = place ? item_at(*place) : nullptr;
    if (!item) return -1;
    const UINT before = item->flags & mask;
    item->flags = (item->flags & ~mask) | (flags & mask);
    return static_cast<int>(before);
}

int WindowManager::CheckMenuItem(HMENU menu, UINT id, UINT check) {
    return change_state(menu, id, check, MF_CHECKED);
}

int WindowManager::EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    return change_state(menu, id, enable, MF_GRAYED | MF_DISABLED);
}

UINT WindowManager::GetMenuState(HMENU menu, UINT id, UINT flags) const {
    const auto place = find_item(menu, id, flags);
    // The flags returned are those stored at creation, already reduced to state, popup and
    // separator bits.
    if (!place) return MENU_NO_ITEM;
    return find_menu(place->menu)->items[place->index].flags;
}

int WindowManager::GetMenuItemCount(HMENU menu) const {
    const Menu* found = find_menu(menu);
    // -1 tells an unknown menu apart from an empty one, which gives 0.
    return found ? static_cast<int>(found->items.size()) : -1;
}

UINT WindowManager::GetMenuItemID(HMENU menu, int position) const {
    const Menu* found = find_menu(menu);
    if (!found || position < 0 || static_cast<std::size_t>(position) >= found->items.size()) {
        return MENU_NO_ITEM;
    }
    const MenuItem& item = found->items[static_cast<std::size_t>(position)];
    // Counts only the given menu's own items; a drop-down answers MENU_NO_ITEM, not its stored id.
    return item.popup ? MENU_NO_ITEM : item.id;
}

HMENU WindowManager::GetSubMenu(HMENU menu, int position) const {
    const Menu* found = find_menu(menu);
    if (!found || position < 0 || static_cast<std::size_t>(position) >= found->items.size()) {
        return HMENU{};
    }
    // A command item holds a null popup, so it gives the same null handle as an out-of-range
    // position.
    return found->items[static_cast<std::size_t>(position)].popup;
}

std::string WindowManager::GetMenuString(HMENU menu, UINT id, UINT flags) const {
    const auto place = find_item(menu, id, flags);
    // A missing item and an item with empty text both give an empty string.
    return place ? find_menu(place->menu)->items[place->index].text : std::string();
}

HMENU WindowManager::GetMenu(HWND hwnd) const {
    const Window* window = find(hwnd);
    // Child windows never report a menu bar, even if their menu field is set.
    return window && !window->is_child() ? window->menu : HMENU{};
}

BOOL WindowManager::SetMenu(HWND hwnd, HMENU menu) {
    Window* window = find(hwnd);
    // A null menu removes the bar. The previous menu is only unhooked here, never destroyed.
    if (!window || window->is_child() || (menu && !find_menu(menu))) return 0;
    // Compares presence, not identity: swapping one menu for another keeps the strip, so only the
    // field changes and no reshape is needed.
    if (static_cast<bool>(window->menu) != static_cast<bool>(menu)) {
        // The strip appears or goes: the client area changes.
        reshape(
            hwnd, [menu](Window& changed) { changed.menu = menu; }, true);
    } else {
        window->menu = menu;
    }
    DrawMenuBar(hwnd);
    return 1;
}

}  // namespace platform
