// Choosing from the menu bar: a modal loop that follows the mouse and the keys over the
// bar and the open drop-down while it keeps dispatching everything else, so the program
// runs on. A choice posts WM_COMMAND to the window once the menu has closed.
#include <cctype>

#include "platform/user/menu_text.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

bool is_keyboard(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
           message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR;
}

// The range relies on the mouse message numbers running consecutively from WM_MOUSEMOVE to
// WM_RBUTTONUP. The non-client left press is added on top.
bool is_mouse(UINT message) {
    return (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) || message == WM_NCLBUTTONDOWN;
}

// Presses open, switch or leave the menu; other mouse messages, such as releases, choose in
// menu_mouse.
bool is_button_down(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN;
}

// Both 16-bit halves are sign-extended, so negative coordinates survive.
POINT point_of(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(lParam & 0xFFFF),
                 static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

}  // namespace

// Returns nullptr when not tracking, when the owner has no bar, or when the title is out of range,
// including -1.
const MenuItem* WindowManager::bar_item(int title) const {
    const Menu* bar = tracking_ ? find_menu(GetMenu(tracking_->owner)) : nullptr;
    if (!bar || title < 0 || static_cast<std::size_t>(title) >= bar->items.size()) return nullptr;
    return &bar->items[static_cast<std::size_t>(title)];
}

// Hit-tests a screen point against the owner's titles, moved into bar coordinates, and against the
// open drop-down's rows. Fields that nothing hits keep MenuHit's defaults.
WindowManager::MenuHit WindowManager::menu_hit(POINT screen) {
    MenuHit hit;
    const HWND owner = tracking_->owner;
    const POINT origin = client_origin_on_screen(owner);
    const int bar_top = origin.y - GetSystemMetrics(SM_CYMENU);
    const POINT on_bar{screen.x - origin.x, screen.y - bar_top};
    const std::vector<RECT> titles = menu_bar_layout(owner);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (PtInRect(titles[i], on_bar)) hit.title = static_cast<int>(i);
    }
    const Window* drop_down = find(tracking_->drop_down);
    if (drop_down && PtInRect(drop_down->rect, screen)) {
        hit.in_drop_down = true;
        POINT size;
        const std::vector<RECT> rows = drop_down_layout(tracking_->drop_menu, size);
        const POINT inside{screen.x - drop_down->rect.left, screen.y - drop_down->rect.top};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (PtInRect(rows[i], inside)) hit.item = static_cast<int>(i);
        }
    }
    return hit;
}

void WindowManager::close_drop_down() {
    // The handle is cleared before DestroyWindow, so anything the destruction triggers sees no
    // drop-down. With none open, only the fields are reset.
    const HWND drop_down = std::exchange(tracking_->drop_down, HWND{});
    tracking_->drop_menu = HMENU{};
    tracking_->item = -1;
    if (drop_down) DestroyWindow(drop_down);
}

// Always closes the current drop-down and repaints the bar with the new title lit. It opens a
// popup only when `open` is set and the title exists, has a popup and is not grey. `first_item`
// then lights the first non-separator row.
void WindowManager::select_title(int title, bool open, bool first_item) {
    close_drop_down();
    tracking_->title = title;
    paint_menu_bar(tracking_->owner);
    const MenuItem* item = bar_item(title);
    if (!open || !item || !item->popup || (item->flags & MF_GRAYED)) return;
    tracking_->drop_menu = item->popup;
    tracking_->drop_down = open_drop_down(tracking_->owner, title, item->popup);
    if (first_item) step_item(1);
}

void WindowManager::highlight_item(int item) {
    if (tracking_->item == item) return;
    tracking_->item = item;
    // Repaints without erasing; paint_drop_down reads the lit index from tracking_.
    InvalidateRect(tracking_->drop_down, nullptr, 0);
}

// Moves the lit row one step, wrapping around. With nothing lit, down reaches row 0 from -1, and
// up starts from `count` and reaches the last row: with 4 rows, (4 - 1 + 4) % 4 = 3. If every row
// is a separator, it stops on one after `count` steps.
void WindowManager::step_item(int direction) {
    const Menu* menu = find_menu(tracking_->drop_menu);
    if (!menu || menu->items.empty()) return;
    const int count = static_cast<int>(menu->items.size());
    int item = tracking_->item < 0 && direction < 0 ? count : tracking_->item;
    // Separators are passed over; the round ends where it began.
    for (int step = 0; step < count; ++step) {
        item = (item + direction + count) % count;
        if (!menu->items[static_cast<std::size_t>(item)].separator()) break;
    }
    highlight_item(item);
}

// Rejects popups, separators, grey and disabled items. A choice sets `done`, so the loop in
// track_menu ends and posts the command after closing.
void WindowManager::choose(const MenuItem* item) {
    if (!item || item->popup || !item->choosable()) return;
    tracking_->chosen = item->id;
    tracking_->done = true;
}

void WindowManager::choose_item(int index) {
    const Menu* menu = find_menu(tracking_->drop_menu);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
    choose(&menu->items[static_cast<std::size_t>(index)]);
}

// Presses on the non-client area already carry screen coordinates; all others are client
// coordinates of msg.hwnd. Moves switch titles only while a drop-down is open or the left button
// is held. Presses close the open title, open another, or leave when outside both. Anything else,
// such as a release, chooses the row under the pointer or the lit bar command.
void WindowManager::menu_mouse(const MSG& msg) {
    POINT screen = point_of(msg.lParam);
    if (msg.message != WM_NCLBUTTONDOWN) ClientToScreen(msg.hwnd, screen);
    const MenuHit hit = menu_hit(screen);
    MenuTracking& t = *tracking_;
    if (msg.message == WM_MOUSEMOVE) {
        const bool following = t.drop_down || (buttons_ & MK_LBUTTON);
        if (hit.title >= 0 && hit.title != t.title && following) {
            select_title(hit.title, true, false);
        } else if (t.drop_down) {
            const Menu* menu = find_menu(t.drop_menu);
            // Pointing at a separator or outside the rows lights nothing.
            const bool row = hit.item >= 0 && menu &&
                             !menu->items[static_cast<std::size_t>(hit.item)].separator();
            highlight_item(row ? hit.item : -1);
        }
    } else if (is_button_down(msg.message)) {
        if (hit.title >= 0 && hit.title == t.title && t.drop_down) {
            t.done = true;  // a click on the open title closes it
        } else if (hit.title >= 0) {
            select_title(hit.title, true, false);
        } else if (!hit.in_drop_down) {
            t.done = true;  // a click elsewhere leaves the menu
        }
    } else if (hit.in_drop_down) {
        choose_item(hit.item);
    } else if (hit.title >= 0 && hit.title == t.title) {
        choose(bar_item(hit.title));  // a command in the bar itself
    }
}

// The letter must already be upper case, as menu_mnemonic returns it; the first matching title
// wins.
int WindowManager::title_with_mnemonic(char letter) const {
    const Menu* bar = find_menu(GetMenu(tracking_->owner));
    for (std::size_t i = 0; bar && i < bar->items.size(); ++i) {
        if (menu_mnemonic(bar->items[i].text) == letter) return static_cast<int>(i);
    }
    return -1;
}

// With a drop-down open, only its items are searched. A match is lit and then chosen; a grey or
// popup match stays lit unchosen. Without one, a command title is chosen directly and a popup
// title opens with its first row lit. No match beeps.
void WindowManager::menu_character(char letter) {
    MenuTracking& t = *tracking_;
    if (const Menu* menu = t.drop_down ? find_menu(t.drop_menu) : nullptr) {
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            if (menu_mnemonic(menu->items[i].text) != letter) continue;
            highlight_item(static_cast<int>(i));
            choose_item(static_cast<int>(i));
            return;
        }
        MessageBeep(0);
        return;
    }
    const int title = title_with_mnemonic(letter);
    if (title < 0) {
        MessageBeep(0);
        return;
    }
    const MenuItem* item = bar_item(title);
    if (item && !item->popup) {
        t.title = title;
        choose(item);
    } else {
        select_title(title, true, true);
    }
}

// Characters are upper-cased for mnemonics. Only key-down messages navigate, so key-ups change
// nothing.
void WindowManager::menu_key(const MSG& msg) {
    MenuTracking& t = *tracking_;
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        menu_character(static_cast<char>(std::toupper(msg.wParam & 0xFF)));
        return;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
    const Menu* bar = find_menu(GetMenu(t.owner));
    const int titles = bar ? static_cast<int>(bar->items.size()) : 0;
    switch (msg.wParam) {
        case VK_ESCAPE:
            // A first Escape closes only the drop-down and leaves the title lit; a second one
            // leaves the menu.
            if (t.drop_down) {
                close_drop_down();
            } else {
                t.done = true;
            }
            break;
        case VK_MENU:
        case VK_F10:
            t.done = true;
            break;
        case VK_LEFT:
        case VK_RIGHT:
            if (titles > 0) {
                const int step = msg.wParam == VK_LEFT ? -1 : 1;
                // Wraps around: with 3 titles, left from 0 lights 2. A drop-down stays open across
                // the move if one was open.
                select_title((t.title + step + titles) % titles, static_cast<bool>(t.drop_down),
                             true);
            }
            break;
        case VK_DOWN:
            if (t.drop_down) {
                step_item(1);
            } else {
                select_title(t.title, true, true);
            }
            break;
        case VK_UP:
            if (t.drop_down) step_item(-1);
            break;
        case VK_RETURN:
            if (t.drop_down) {
                choose_item(t.item);
            } else if (const MenuItem* item = bar_item(t.title); item && !item->popup) {
                choose(item);
            } else {
                select_title(t.title, true, true);
            }
            break;
        default:
            break;
    }
}

// Runs a nested message loop and returns at once if a menu is already tracked or the owner has no
// menu or is disabled. Capture goes to the owner, and `start` sets the first state. Keyboard
// messages and mouse messages aimed at a window go to the menu; everything else is dispatched. The
// loop ends on a choice or exit, when the owner goes or is disabled, or on WM_QUIT.
void WindowManager::track_menu(HWND owner, const std::function<void()>& start) {
    if (tracking_ || !GetMenu(owner) || !IsWindowEnabled(owner)) return;
    tracking_ = MenuTracking{};
    tracking_->owner = owner;
    // Every click comes to the menu, wherever it falls.
    const HWND old_capture = std::exchange(capture_, owner);
    start();
    MSG msg;
    while (!tracking_->done && IsWindow(owner) && IsWindowEnabled(owner)) {
        if (!GetMessage(msg)) {
            // WM_QUIT is consumed here, so its code is kept for the outer loop.
            quit_code_ = msg.wParam;  // left for the outer loop
            break;
        }
        if (is_keyboard(msg.message)) {
            menu_key(msg);
        } else if (is_mouse(msg.message) && msg.hwnd) {
            menu_mouse(msg);
        } else {
            DispatchMessage(msg);
        }
        // What the program changed meanwhile: a drop-down that left the bar closes.
        const MenuItem* title = bar_item(tracking_->title);
        if (tracking_->drop_down && (!title || title->popup != tracking_->drop_menu)) {
            close_drop_down();
        }
    }
    // The choice is copied out because tracking_ is reset next.
    const std::optional<UINT> chosen = tracking_->chosen;
    close_drop_down();
    tracking_.reset();
    // Capture returns to its previous holder only if nothing else took it meanwhile and that
    // holder still exists.
    if (capture_ == owner) capture_ = IsWindow(old_capture) ? old_capture : HWND{};
    if (!IsWindow(owner)) return;
    paint_menu_bar(owner);
    // The command is posted after the menu has closed and the bar is repainted.
    if (chosen) PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(*chosen), 0);
}

void WindowManager::menu_system_key(HWND hwnd, UINT msg, WPARAM key) {
    // Alt pressed and released alone, or F10, lights the first title.
    const WPARAM last = std::exchange(last_system_key_, msg == WM_SYSKEYDOWN ? key : 0);
    const bool alone = msg == WM_SYSKEYUP && key == VK_MENU && last == VK_MENU;
    if ((msg == WM_SYSKEYDOWN && key == VK_F10) || alone) {
        track_menu(hwnd, [this] { select_title(0, false, false); });
    } else if (msg == WM_SYSCHAR) {
        const char letter = static_cast<char>(std::toupper(key & 0xFF));
        track_menu(hwnd, [this, letter] {
            // With no matching title, `done` is set first and menu_character only beeps, so the
            // loop never runs.
            if (title_with_mnemonic(letter) < 0) tracking_->done = true;
            menu_character(letter);
        });
    }
}

void WindowManager::end_menu_of(HWND owner) {
    if (!tracking_ || tracking_->owner != owner) return;
    // A window that goes or is disabled takes its menu along at once: a dialog that
    // disables it needs the mouse.
    tracking_->done = true;
    close_drop_down();
    if (capture_ == owner) capture_ = {};
}

// A press on the bar starts tracking with the title under the point opened; a press over no title
// ends at once.
void WindowManager::menu_click(HWND hwnd, POINT screen) {
    track_menu(hwnd, [this, screen] {
        const int title = menu_hit(screen).title;
        if (title < 0) {
            tracking_->done = true;
        } else {
            select_title(title, true, false);
        }
    });
}

}  // namespace platform
