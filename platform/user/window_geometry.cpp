// Where windows are: frames, client areas, screen and client pixels, moving and sizing.
#include <algorithm>

#include "platform/user/system_metrics.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

// Packs two values into one LPARAM, low in the low 16 bits and high in the high 16 bits. Each is
// cut to 16 bits, so -5 travels as 0xFFFB and a receiver must read it back as signed. Example:
// make_lparam(300, 200) gives (200 << 16) | 300.
LPARAM make_lparam(int low, int high) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(low & 0xFFFF));
}

}  // namespace

// Metrics that depend on the screen are worked out against the backend's current screen size on
// each call.
int WindowManager::GetSystemMetrics(int index) const {
    return system_metric(index, backend_.screen_size());
}

COLORREF WindowManager::GetSysColor(int index) const {
    return system_color(index);
}

// Brushes for system colours are made on first request and cached per index, so later calls for
// the same index return the same handle. An index outside 0 through COLOR_ENDCOLORS gives an empty
// brush.
HBRUSH WindowManager::system_brush(int index) {
    if (index < 0 || index > COLOR_ENDCOLORS) return {};
    HBRUSH& brush = system_brushes_[static_cast<std::size_t>(index)];
    if (!brush) brush = gdi_.CreateSolidBrush(GetSysColor(index));
    return brush;
}

// The frame width comes from the first case that matches: a thick frame, then a full caption or a
// plain border, then a dialog or modal frame, and otherwise zero. The caption counts only when
// every bit of WS_CAPTION is set. With frame f, caption c and a menu of height m the insets are
// {f, f + c - 1 + m, f, f}.
RECT WindowManager::client_insets(const Window& window) const {
    const std::uint32_t style = window.style;
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    int frame = 0;
    if (style & WS_THICKFRAME) {
        frame = GetSystemMetrics(SM_CXFRAME);
    } else if (caption || (style & WS_BORDER)) {
        frame = GetSystemMetrics(SM_CXBORDER);
    } else if ((style & WS_DLGFRAME) || (style & DS_MODALFRAME)) {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    }
    const int top = frame + (caption ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0) +
                    (window.menu ? GetSystemMetrics(SM_CYMENU) : 0);
    return RECT{frame, top, frame, frame};
}

// Gives the client area in the window's own pixels. Right and bottom are clamped to no less than
// the left and top insets, so a window narrower than its frame gets an empty client area: width 6
// with insets 4 and 4 gives left 4 and right max(4, 2) = 4.
RECT WindowManager::client_rect_in_window(const Window& window) const {
    const RECT insets = client_insets(window);
    const int width = window.rect.right - window.rect.left;
    const int height = window.rect.bottom - window.rect.top;
    return RECT{insets.left, insets.top, std::max(insets.left, width - insets.right),
                std::max(insets.top, height - insets.bottom)};
}

// The client rectangle always starts at 0,0, so only its size carries information. For an unknown
// handle, rect is left untouched and 0 is returned.
BOOL WindowManager::GetClientRect(HWND hwnd, RECT& rect) const {
    const Window* window = find(hwnd);
    if (!window) return 0;
    const RECT inside = client_rect_in_window(*window);
    rect = RECT{0, 0, inside.right - inside.left, inside.bottom - inside.top};
    return 1;
}

// A child's rectangle is in its parent's client pixels. The origin therefore climbs the parent
// chain, adding each parent's client origin, until it reaches a top-level window, whose rectangle
// is already in screen pixels. An unknown handle counts as origin 0,0.
POINT WindowManager::client_origin_on_screen(HWND hwnd) const {
    const Window* window = find(hwnd);
    if (!window) return POINT{};
    const RECT inside = client_rect_in_window(*window);
    POINT origin{window->rect.left + inside.left, window->rect.top + inside.top};
    if (window->is_child()) {
        const POINT parent = client_origin_on_screen(window->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

BOOL WindowManager::GetWindowRect(HWND hwnd, RECT& rect) const {
    const Window* window = find(hwnd);
    if (!window) return 0;
    rect = window->rect;
    // The same shift as for the client origin turns parent client pixels into screen pixels.
    if (window->is_child()) {
        const POINT parent = client_origin_on_screen(window->parent);
        rect = offset(rect, parent.x, parent.y);
    }
    return 1;
}

// With an unknown handle the origin is 0,0, so the point stays as it was; ClientToScreen behaves
// the same way.
void WindowManager::ScreenToClient(HWND hwnd, POINT& point) const {
    const POINT origin = client_origin_on_screen(hwnd);
    point.x -= origin.x;
    point.y -= origin.y;
}

void WindowManager::ClientToScreen(HWND hwnd, POINT& point) const {
    const POINT origin = client_origin_on_screen(hwnd);
    point.x += origin.x;
    point.y += origin.y;
}

// Child windows draw on their top-level window's surface. The result is null when no window is
// found or no surface has been made yet.
std::shared_ptr<Surface> WindowManager::surface_of(HWND hwnd) const {
    const Window* top = find(top_level_of(hwnd));
    return top ? top->surface : nullptr;
}

// Gives the client area in the pixels of the top-level surface, which begins with the menu strip.
// Example: top-level client origin at 5,20, child client origin at 15,30, and a menu of height m:
// the child's rectangle shifts by (10, 10 + m).
RECT WindowManager::client_on_surface(HWND hwnd) const {
    const HWND top = top_level_of(hwnd);
    const Window* window = find(hwnd);
    if (!window || !top) return RECT{};
    RECT client;
    GetClientRect(hwnd, client);
    const POINT origin = client_origin_on_screen(hwnd);
    const POINT top_origin = client_origin_on_screen(top);
    const int menu = find(top)->menu ? GetSystemMetrics(SM_CYMENU) : 0;
    return offset(client, origin.x - top_origin.x, origin.y - top_origin.y + menu);
}

// Clips by each ancestor's client area in turn, all in surface pixels, so a child that reaches
// outside its parents keeps only the part they show.
RECT WindowManager::visible_client_on_surface(HWND hwnd) const {
    RECT visible = client_on_surface(hwnd);
    const Window* window = find(hwnd);
    for (int depth = 0; window && window->is_child() && depth < 64; ++depth) {
        visible = intersect(visible, client_on_surface(window->parent));
        window = find(window->parent);
    }
    return visible;
}

// Children get an empty fallback. Top-level windows step 20 pixels further per call and wrap after
// eight: 0, 20, ..., 140, then 0 again. With a 640 by 480 screen and cascade_ at 2 the result is
// {40, 40, 520, 400}.
RECT WindowManager::default_rect(std::uint32_t style, HWND) {
    if (style & WS_CHILD) return RECT{};
    // Cascaded, three quarters of the screen, as the old system placed new windows.
    const POINT screen = backend_.screen_size();
    const int step = 20 * (cascade_++ % 8);
    return RECT{step, step, step + screen.x * 3 / 4, step + screen.y * 3 / 4};
}

// The surface holds the client area plus the menu strip above it. Each side is at least 1 pixel,
// so a zero-sized window still gets a surface.
POINT WindowManager::surface_size(HWND hwnd) const {
    RECT client;
    GetClientRect(hwnd, client);
    const int menu = has_menu_bar(hwnd) ? GetSystemMetrics(SM_CYMENU) : 0;
    return POINT{std::max(client.right, 1), std::max(client.bottom + menu, 1)};
}

std::shared_ptr<Surface> WindowManager::ensure_surface(HWND hwnd) {
    const HWND top = top_level_of(hwnd);
    Window* window = find(top);
    if (!window) return nullptr;
    // Made when first needed: hidden windows, such as the invisible dialog of every
    // user-function call, never pay for pixels.
    if (!window->surface) {
        const POINT size = surface_size(top);
        window->surface = std::make_shared<Surface>(size.x, size.y, RGB(255, 255, 255));
        // The new surface includes the menu strip, so the menu bar is drawn onto it at once.
        if (window->menu) paint_menu_bar(top);
    }
    return window->surface;
}

// Only a top-level window with an existing surface is handled; one without a surface is left for
// ensure_surface. The surface is resized, with white as fill, only when the size differs, and the
// menu bar is then drawn again.
void WindowManager::fit_surface(HWND hwnd) {
    Window* window = find(hwnd);
    if (!window || window->is_child() || !window->surface) return;
    const POINT size = surface_size(hwnd);
    if (window->surface->width() != size.x || window->surface->height() != size.y) {
        window->surface->resize(size.x, size.y, RGB(255, 255, 255));
        if (window->menu) paint_menu_bar(hwnd);
    }
}

// Width and height are clamped to zero, never negative.
void WindowManager::place(HWND hwnd, RECT rect, bool repaint) {
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    reshape(
        hwnd, [rect](Window& window) { window.rect = rect; }, repaint);
}

// The client size and origin are read before change, so WM_SIZE goes out only on a new size and
// WM_MOVE only on a new origin. Each SendMessage can run code that destroys the window, so the
// window is looked up again after it.
void WindowManager::reshape(HWND hwnd, const std::function<void(Window&)>& change, bool repaint) {
    Window* window = find(hwnd);
    if (!window) return;
    RECT old_client;
    GetClientRect(hwnd, old_client);
    const POINT old_origin = client_origin_on_screen(hwnd);
    // Marks the spot the child covered before the change in its parent. The matching call after
    // the change marks the new spot, so both the uncovered and the newly covered pixels repaint.
    if (window->visible && window->is_child()) invalidate(window->parent, window->rect, true);
    change(*window);
    fit_surface(hwnd);
    RECT client;
    GetClientRect(hwnd, client);
    if (client != old_client) {
        // ShowWindow sets the show state before it places a maximised or restored window, so this
        // reports SIZE_MAXIMIZED or SIZE_RESTORED to match.
        const WPARAM kind = window->show == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, make_lparam(client.right, client.bottom));
    }
    const POINT origin = client_origin_on_screen(hwnd);
    if (origin != old_origin) {
        window = find(hwnd);
        if (!window) return;
        POINT reported = origin;
        // A child reports its client origin in its parent's client pixels; a top-level window
        // reports screen pixels.
        if (window->is_child()) ScreenToClient(window->parent, reported);
        SendMessage(hwnd, WM_MOVE, 0, make_lparam(reported.x, reported.y));
    }
    window = find(hwnd);
    if (!window) return;
    // A changed client size repaints the whole client area with erase, even when no repaint was
    // asked for.
    if (repaint || client != old_client) InvalidateRect(hwnd, nullptr, 1);
    if (window->visible && window->is_child()) invalidate(window->parent, window->rect, true);
    sync_display(hwnd);
}

BOOL WindowManager::MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!find(hwnd)) return 0;
    place(hwnd, RECT{x, y, x + width, y + height}, repaint != 0);
    return 1;
}

// Takes a point in hwnd's client pixels. children lists oldest first, so walking it backwards
// tries the newest child first. A hit converts the point into that child's client pixels and
// recurses. A point on a child's frame, or in none of its children, returns that child. Hidden or
// disabled children are passed over.
HWND WindowManager::child_at(HWND hwnd, POINT client) const {
    // The last created child lies on top.
    const std::vector<HWND> inside_out = children(hwnd);
    for (auto it = inside_out.rbegin(); it != inside_out.rend(); ++it) {
        const Window& child = *find(*it);
        if (!child.visible || !child.enabled) continue;
        if (PtInRect(child.rect, client)) {
            POINT inner = client;
            const RECT inside = client_rect_in_window(child);
            inner.x -= child.rect.left + inside.left;
            inner.y -= child.rect.top + inside.top;
            return child_at(*it, inner);
        }
    }
    return hwnd;
}

HWND WindowManager::WindowFromPoint(POINT screen) const {
    // An open drop-down menu lies above all; then the active window; then the others, the
    // most recent first.
    const HWND drop_down = tracking_ ? tracking_->drop_down : HWND{};
    std::vector<HWND> order = top_levels_newest_first();
    // The drop-down menu and the active window are removed here and put back at the front, so
    // neither one is tried twice.
    std::erase_if(order, [&](HWND top) { return top == active_ || top == drop_down; });
    if (active_) order.insert(order.begin(), active_);
    if (drop_down) order.insert(order.begin(), drop_down);
    for (HWND top : order) {
        const Window& window = *find(top);
        // Hidden and minimised windows never take a point. The test uses the whole window
        // rectangle, frame included. The first hit wins; if nothing is hit, the result is an empty
        // handle.
        if (!window.visible || window.show == ShowState::Minimized) continue;
        if (!PtInRect(window.rect, screen)) continue;
        POINT client = screen;
        ScreenToClient(top, client);
        return child_at(top, client);
    }
    return {};
}

// Unlike IsWindowVisible, this counts a minimised top-level window as not shown, and the same for
// any window with a hidden ancestor.
bool WindowManager::is_shown(HWND hwnd) const {
    const Window* window = find(hwnd);
    for (int depth = 0; window && depth < 64; ++depth) {
        if (!window->visible) return false;
        if (!window->is_child()) return window->show != ShowState::Minimized;
        window = find(window->parent);
    }
    return false;
}

// Returns whether the window was visible before the call.
BOOL WindowManager::ShowWindow(HWND hwnd, int show) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const BOOL was_visible = window->visible;
    const bool top_level = !window->is_child();
    const RECT screen{0, 0, backend_.screen_size().x, backend_.screen_size().y};
    const ShowState before = window->show;
    // The restore rectangle is saved only in the normal state, so maximising and then restoring
    // returns the window to where it was before, not to the full screen.
    if (before == ShowState::Normal) window->restored = window->rect;
    switch (show) {
        case SW_HIDE:
            window->visible = false;
            if (window->is_child()) invalidate(window->parent, window->rect, true);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            window->visible = true;
            // Only top-level windows change show state; minimising or maximising a child just
            // makes it visible. Minimising keeps the rectangle and marks the icon for painting.
            if (top_level && before != ShowState::Minimized) {
                window->show = ShowState::Minimized;
                window->icon_invalid = true;
                SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            }
            break;
        case SW_SHOWMAXIMIZED:
            window->visible = true;
            if (top_level && before != ShowState::Maximized) {
                // The state is set before place, so the WM_SIZE that reshape sends says
                // SIZE_MAXIMIZED.
                window->show = ShowState::Maximized;
                place(hwnd, screen, true);
            }
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            window->visible = true;
            if (before != ShowState::Normal) {
                // The state returns to normal before place, so the WM_SIZE says SIZE_RESTORED.
                window->show = ShowState::Normal;
                place(hwnd, window->restored, true);
            }
            break;
        default:
            window->visible = true;
            break;
    }
    // Messages sent above may have destroyed the window.
    window = find(hwnd);
    if (!window) return was_visible;
    if (window->visible) ensure_surface(hwnd);
    // WM_SHOWWINDOW goes out only when visibility flips. A window that has just appeared is marked
    // for a full repaint with erase.
    if (window->visible != (was_visible != 0)) {
        SendMessage(hwnd, WM_SHOWWINDOW, window->visible ? 1 : 0, 0);
        if (window->visible) InvalidateRect(hwnd, nullptr, 1);
    }
    // Only enabled top-level windows are activated, and not for the hide or no-activate commands.
    // SW_MINIMIZE does activate.
    const bool activates = show != SW_HIDE && show != SW_SHOWNA && show != SW_SHOWNOACTIVATE &&
                           show != SW_SHOWMINNOACTIVE;
    if (top_level && activates && window->enabled) SetActiveWindow(hwnd);
    sync_display(hwnd);
    return was_visible;
}

BOOL WindowManager::IsWindowVisible(HWND hwnd) const {
    // Visible with all its parents; a minimised window still counts as visible.
    const Window* window = find(hwnd);
    for (int depth = 0; window && depth < 64; ++depth) {
        if (!window->visible) return 0;
        if (!window->is_child()) return 1;
        window = find(window->parent);
    }
    return 0;
}

BOOL WindowManager::IsIconic(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window && window->show == ShowState::Minimized;
}

BOOL WindowManager::IsZoomed(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window && window->show == ShowState::Maximized;
}

// The surface rectangle starts one menu height above the client origin, since the menu strip fills
// the surface's top rows. The window must have a surface. The desktop icon is passed only once its
// serial is non-zero.
WindowView WindowManager::view_of(HWND hwnd, const Window& window) const {
    WindowView view;
    view.hwnd = hwnd;
    view.title = window.text;
    const POINT origin = client_origin_on_screen(hwnd);
    const int menu = window.menu ? GetSystemMetrics(SM_CYMENU) : 0;
    view.surface_rect = RECT{origin.x, origin.y - menu, origin.x + window.surface->width(),
                             origin.y - menu + window.surface->height()};
    view.visible = window.visible;
    view.show = window.show;
    view.resizable = (window.style & WS_THICKFRAME) != 0;
    view.popup_menu = window.class_name == kMenuClassName;
    view.surface = window.surface.get();
    if (window.desktop_icon.serial != 0) view.icon = &window.desktop_icon;
    return view;
}

// A window that has no surface yet is not reported to the backend.
void WindowManager::sync_display(HWND hwnd) {
    const HWND top = top_level_of(hwnd);
    const Window* window = find(top);
    if (window && window->surface) backend_.show_window(view_of(top, *window));
}

// Presents at most once per 10 milliseconds of clock time. A virtual clock may not advance while
// busy, so each call under one that finds the interval not yet up is counted, and the 256th such
// call presents anyway.
void WindowManager::present_now_and_then() {
    constexpr Milliseconds kInterval = 10;
    constexpr int kMostInputsBetween = 256;  // a virtual clock stands still while busy
    const Milliseconds now = clock_.now();
    const bool due = now >= last_present_ + kInterval ||
                     (clock_.is_virtual() && ++inputs_since_present_ >= kMostInputsBetween);
    if (!due) return;
    last_present_ = now;
    inputs_since_present_ = 0;
    present();
}

// Minimised windows are included, since minimising keeps visible true.
void WindowManager::present() {
    for (const auto& [hwnd, window] : windows_) {
        if (!window.is_child() && window.visible && window.surface) {
            backend_.present(view_of(hwnd, window));
        }
    }
}

// Returns whether the window was disabled before. Disabling takes focus from this window only, not
// from a focused child, and ends its menu. WM_ENABLE is sent only on a real change.
BOOL WindowManager::EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const BOOL was_disabled = !window->enabled;
    if (window->enabled != (enable != 0)) {
        window->enabled = enable != 0;
        if (!window->enabled && focus_ == hwnd) focus_ = {};
        if (!window->enabled) end_menu_of(hwnd);
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    return was_disabled;
}

// Returns whether the caption looked active before the call: the active window looks active unless
// flashed, and another window looks active only when flashed. FALSE restores the normal look
// without a backend call.
BOOL WindowManager::FlashWindow(HWND hwnd, BOOL invert) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const bool active = (hwnd == active_) != window->flashed;
    window->flashed = invert ? !window->flashed : false;
    if (invert) backend_.flash_window(hwnd);
    return active ? 1 : 0;
}

BOOL WindowManager::IsWindowEnabled(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window && window->enabled;
}

// An empty handle clears focus, and an unknown handle changes nothing. focus_ is set before
// WM_KILLFOCUS goes out. If the handler for WM_KILLFOCUS moves focus elsewhere, the check on
// focus_ skips WM_SETFOCUS and activation.
HWND WindowManager::SetFocus(HWND hwnd) {
    if (hwnd && !find(hwnd)) return {};
    const HWND old = focus_;
    if (hwnd == old) return old;
    focus_ = hwnd;
    if (old && find(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd.value), 0);
    if (hwnd && focus_ == hwnd) {
        const HWND top = top_level_of(hwnd);
        // WM_ACTIVATE's default answer calls SetFocus only when focus lies outside that top-level
        // window. focus_ is already inside it here, so this does not loop.
        if (top != active_) SetActiveWindow(top);
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old.value), 0);
    }
    return old;
}

HWND WindowManager::SetActiveWindow(HWND hwnd) {
    // The active window is always a top-level one: activating it again changes nothing.
    if (hwnd && hwnd == active_) return active_;
    // A child handle activates its top-level window. An empty or unknown handle changes nothing
    // and returns empty.
    const HWND top = top_level_of(hwnd);
    if (!top) return {};
    const HWND old = active_;
    if (top == old) return old;
    // active_ changes before either WM_ACTIVATE is sent, so both handlers already see the new
    // active window. Each message's lParam names the other window.
    active_ = top;
    if (old && find(old))
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(top.value));
    SendMessage(top, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(old.value));
    return old;
}

}  // namespace platform
