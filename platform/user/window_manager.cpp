// Window classes, creation and destruction, text and style.
#include "platform/user/window_manager.h"

#include <algorithm>
#include <utility>

#include "platform/handles.h"

namespace platform {

namespace {

// Names are ASCII; folding by hand spares a library call for every character compared.
unsigned char lower(char ch) {
    // Only A to Z are folded; every other byte, non-ASCII included, compares as itself.
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

// "Button" and "BUTTON" compare as equivalent, and a name that is a prefix of another sorts first.
bool NoCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// The clock's virtual flag is read once and kept. The built-in control classes are registered
// here, so CreateWindow finds them before any class of the application.
WindowManager::WindowManager(Clock& clock, Backend& backend, Gdi& gdi, LocalMemory& local)
    : clock_(clock),
      backend_(backend),
      gdi_(gdi),
      local_(local),
      virtual_clock_(clock.is_virtual()) {
    register_control_classes();
}

// Refuses an empty name and any name classes_ already holds, so a registered class is never
// replaced. Returns 1 on success.
BOOL WindowManager::RegisterClass(const WNDCLASS& wc) {
    if (wc.lpszClassName.empty() || classes_.count(wc.lpszClassName) != 0) return 0;
    classes_.emplace(wc.lpszClassName, wc);
    return 1;
}

// Builds the window, then sends WM_CREATE, WM_SIZE and WM_MOVE, and only then shows it if
// WS_VISIBLE was given. Returns an empty handle for an unknown class, a child without an existing
// parent, a refusal from WM_CREATE, or a window destroyed while these messages run.
HWND WindowManager::CreateWindow(std::string_view class_name, std::string_view title,
                                 std::uint32_t style, int x, int y, int width, int height,
                                 HWND parent, int id) {
    auto cls = classes_.find(class_name);
    if (cls == classes_.end()) return {};
    if ((style & WS_CHILD) && !find(parent)) return {};
    // Computed even when all four coordinates are given, so every top-level creation advances the
    // cascade.
    const RECT fallback = default_rect(style, parent);
    const HMENU menu = (style & WS_CHILD) || cls->second.lpszMenuName.empty()
                           ? HMENU{}
                           : LoadMenu(cls->second.lpszMenuName);
    const bool child = (style & WS_CHILD) != 0;
    // For a top-level window the parent argument becomes the owner, unchecked.
    auto [hwnd, window] = create_window(child ? parent : HWND{}, child ? HWND{} : parent);
    window.class_name = cls->first;
    window.text = title;
    // Visibility lives in the visible flag, which the ShowWindow at the end sets, not in the
    // stored style.
    window.style = style & ~WS_VISIBLE;
    window.class_style = cls->second.style;
    window.background = cls->second.hbrBackground;
    // A class lives as long as the window manager: its windows share its procedure without
    // counting.
    if (cls->second.lpfnWndProc)
        window.proc = WindowProcedure(WindowProcedure(), &cls->second.lpfnWndProc);
    window.enabled = (style & WS_DISABLED) == 0;
    if (child) {
        window.id = id;
    } else {
        take_class_icon(window, cls->second.hIcon);
        window.menu = menu;
    }
    // Each of x, y, width and height falls back on its own: x = 10 with width CW_USEDEFAULT keeps
    // x = 10 and takes the fallback's width.
    window.rect =
        RECT{x == CW_USEDEFAULT ? fallback.left : x, y == CW_USEDEFAULT ? fallback.top : y, 0, 0};
    window.rect.right =
        window.rect.left + (width == CW_USEDEFAULT ? fallback.right - fallback.left : width);
    window.rect.bottom =
        window.rect.top + (height == CW_USEDEFAULT ? fallback.bottom - fallback.top : height);
    window.restored = window.rect;
    // A WM_CREATE answer of -1 refuses the window, which is then destroyed.
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return {};
    }
    if (!find(hwnd)) return {};
    RECT client;
    GetClientRect(hwnd, client);
    // Width goes in the low word and height in the high word.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, (client.bottom << 16) | (client.right & 0xFFFF));
    const POINT origin = client_origin_on_screen(hwnd);
    POINT in_parent = origin;
    if (parent && (style & WS_CHILD)) ScreenToClient(parent, in_parent);
    SendMessage(hwnd, WM_MOVE, 0, (in_parent.y << 16) | (in_parent.x & 0xFFFF));
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // Showing may run handlers that destroy the window.
    return find(hwnd) ? hwnd : HWND{};
}

std::pair<HWND, Window&> WindowManager::create_window(HWND parent, HWND owner) {
    const HWND hwnd = free_handle<HWND>(windows_, next_handle_, 1);
    Window& window = windows_.add(hwnd, parent, owner);
    // The serial is one above the last one made, so creation order stays known when a handle is
    // reused.
    window.serial = ++windows_made_;
    return {hwnd, window};
}

// Children and owned windows go first. The window then gets WM_DESTROY while still in the table,
// and after that every reference to it is dropped. A dependant already destroyed through an
// earlier one is not found and returns 0.
BOOL WindowManager::DestroyWindow(HWND hwnd) {
    Window* window = find(hwnd);
    if (!window) return 0;
    if (window->visible && window->is_child()) {
        RECT area = window->rect;
        invalidate(window->parent, area, true);
    }
    end_menu_of(hwnd);
    std::vector<HWND> dependants;
    // The scan runs only when windows_.others_linked reports true for this handle.
    if (windows_.others_linked(hwnd)) {
        for (const auto& [handle, other] : windows_) {
            if (other.parent == hwnd || other.owner == hwnd) dependants.push_back(handle);
        }
    }
    // Each DestroyWindow erases from windows_, so dependants are gathered in a full pass first
    // instead of being destroyed during the walk.
    for (HWND dependant : dependants)
        DestroyWindow(dependant);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Looked up again because WM_DESTROY runs the window's procedure; the menu of a top-level
    // window is destroyed with it.
    if (const Window* gone = find(hwnd); gone && gone->menu) DestroyMenu(gone->menu);
    if (focus_ == hwnd) focus_ = {};
    if (capture_ == hwnd) capture_ = {};
    if (mouse_over_ == hwnd) mouse_over_ = {};
    const bool was_active = active_ == hwnd;
    if (was_active) active_ = {};
    backend_.forget_window(hwnd);
    windows_.erase(hwnd);
    // The window's timers go too, so none fires for a reused handle.
    std::erase_if(timers_, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
    if (was_active) {
        // The most recent visible top-level window takes over.
        for (const HWND top : top_levels_newest_first()) {
            const Window& other = *find(top);
            if (other.visible && other.enabled) {
                SetActiveWindow(top);
                break;
            }
        }
    }
    return 1;
}

BOOL WindowManager::IsWindow(HWND hwnd) const {
    return find(hwnd) != nullptr;
}

// A child gives its parent, and a top-level window gives its owner.
HWND WindowManager::GetParent(HWND hwnd) const {
    const Window* window = find(hwnd);
    if (!window) return {};
    return window->is_child() ? window->parent : window->owner;
}

int WindowManager::GetDlgCtrlID(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window ? window->id : 0;
}

// Returns the first child with that id in the table's order, not in creation order, so duplicate
// ids give whichever child the table yields first.
HWND WindowManager::GetDlgItem(HWND parent, int id) const {
    for (const auto& [handle, window] : windows_) {
        if (window.parent == parent && window.is_child() && window.id == id) return handle;
    }
    return {};
}

// Only direct children, sorted oldest first by serial, since handle values stop following creation
// order once handles are reused.
std::vector<HWND> WindowManager::children(HWND parent) const {
    std::vector<HWND> found;
    for (const auto& [handle, window] : windows_) {
        if (window.is_child() && window.parent == parent) found.push_back(handle);
    }
    std::sort(found.begin(), found.end(),
              [this](HWND a, HWND b) { return find(a)->serial < find(b)->serial; });
    return found;
}

std::vector<HWND> WindowManager::top_levels_newest_first() const {
    std::vector<HWND> found;
    for (const auto& [handle, window] : windows_) {
        if (!window.is_child()) found.push_back(handle);
    }
    std::sort(found.begin(), found.end(),
              [this](HWND a, HWND b) { return find(a)->serial > find(b)->serial; });
    return found;
}

// An unknown handle is ignored.
void WindowManager::SubclassWindow(HWND hwnd, WNDPROC proc) {
    if (Window* window = find(hwnd))
        window->proc = std::make_shared<const WNDPROC>(std::move(proc));
}

// A top-level handle returns itself. An unknown handle, or a chain that reaches a missing parent,
// returns an empty handle.
HWND WindowManager::top_level_of(HWND hwnd) const {
    const Window* window = find(hwnd);
    // A chain of parents is short; the bound guards against a damaged one.
    for (int depth = 0; window && window->is_child() && depth < 64; ++depth) {
        hwnd = window->parent;
        window = find(hwnd);
    }
    return window ? hwnd : HWND{};
}

// Going through WM_SETTEXT lets a window procedure see the change; the default answer takes the
// text from message_text_.
void WindowManager::SetWindowText(HWND hwnd, std::string_view text) {
    SendTextMessage(hwnd, WM_SETTEXT, 0, 0, text);
}

std::string WindowManager::GetWindowText(HWND hwnd) {
    std::string text;
    // With a size of 0xFFFF, the default answer keeps up to 65534 characters.
    SendTextMessage(hwnd, WM_GETTEXT, 0xFFFF, 0, {}, &text);
    return text;
}

int WindowManager::GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Visibility and enabled state are kept as flags, not in the stored style, and are merged back in
// here.
std::uint32_t WindowManager::GetWindowStyle(HWND hwnd) const {
    const Window* window = find(hwnd);
    if (!window) return 0;
    return window->style | (window->visible ? WS_VISIBLE : 0) | (window->enabled ? 0 : WS_DISABLED);
}

// Sets visibility and enabled state straight through the flags, so no WM_SHOWWINDOW or WM_ENABLE
// is sent. reshape still sends WM_SIZE if the new frame changes the client size. Returns the
// previous style in GetWindowStyle form.
std::uint32_t WindowManager::SetWindowStyle(HWND hwnd, std::uint32_t style) {
    Window* window = find(hwnd);
    if (!window) return 0;
    const std::uint32_t old = GetWindowStyle(hwnd);
    // A new frame may change the client area. The kind of window (child or top level)
    // stays what it was made as.
    reshape(
        hwnd,
        [style](Window& changed) {
            changed.style =
                (style & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD)) | (changed.style & WS_CHILD);
            changed.enabled = (style & WS_DISABLED) == 0;
            changed.visible = (style & WS_VISIBLE) != 0;
        },
        true);
    return old;
}

// Only GWL_STYLE and GWL_ID are known; any other index reads 0, and SetWindowLong writes nothing
// for it.
std::int32_t WindowManager::GetWindowLong(HWND hwnd, int index) const {
    const Window* window = find(hwnd);
    if (!window) return 0;
    if (index == GWL_STYLE) return static_cast<std::int32_t>(GetWindowStyle(hwnd));
    return index == GWL_ID ? window->id : 0;
}

std::int32_t WindowManager::SetWindowLong(HWND hwnd, int index, std::int32_t value) {
    Window* window = find(hwnd);
    if (!window) return 0;
    if (index == GWL_STYLE) {
        return static_cast<std::int32_t>(SetWindowStyle(hwnd, static_cast<std::uint32_t>(value)));
    }
    if (index == GWL_ID) return std::exchange(window->id, value);
    return 0;
}

LRESULT WindowManager::DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Most messages have no default answer: they leave before the answers' frame is built.
    switch (msg) {
        case WM_CLOSE:
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_PAINTICON:
        case WM_ACTIVATE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_NCLBUTTONDOWN:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return default_answer(hwnd, msg, wParam, lParam);
        default:
            return 0;
    }
}

LRESULT WindowManager::default_answer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The window is looked up only for the messages whose answer needs it.
    Window* window = nullptr;
    switch (msg) {
        case WM_CLOSE:
            // Closing destroys the window by default.
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            if (!IsWindow(hwnd)) return 0;
            PAINTSTRUCT paint;
            // BeginPaint is paired with EndPaint, and nothing is drawn.
            BeginPaint(hwnd, paint);
            EndPaint(hwnd, paint);
            return 0;
        }
        case WM_ERASEBKGND: {
            // Fills the client area with the class background on the DC passed in wParam and
            // returns FillRect's result; a class without a brush gives 0.
            if (!(window = find(hwnd)) || !window->background) return 0;
            RECT client;
            GetClientRect(hwnd, client);
            return gdi_.FillRect(static_cast<HDC>(wParam), client, window->background);
        }
        case WM_PAINTICON: {
            if (!(window = find(hwnd))) return 0;
            PAINTSTRUCT paint;
            const HICON icon = window->class_icon;
            // The class icon is drawn at 0,0 only when BeginPaint gives a DC, but EndPaint always
            // follows.
            if (const HDC hdc = BeginPaint(hwnd, paint)) DrawIcon(hdc, 0, 0, icon);
            EndPaint(hwnd, paint);
            return 0;
        }
        case WM_ACTIVATE:
            // On activation, focus moves to the window itself unless it already lies within this
            // top-level window.
            if (IsWindow(hwnd) && wParam != WA_INACTIVE && top_level_of(focus_) != hwnd)
                SetFocus(hwnd);
            return 0;
        case WM_SETTEXT:
            if (!(window = find(hwnd))) return 0;
            window->text = message_text_;
            sync_display(hwnd);
            return 1;
        case WM_GETTEXT:
            if (!(window = find(hwnd))) return 0;
            // wParam is the buffer size including the terminator: 10 keeps at most 9 characters
            // and 0 keeps none. The number of characters kept is returned.
            message_text_ = window->text.substr(0, wParam > 0 ? wParam - 1u : 0u);
            return static_cast<LRESULT>(message_text_.size());
        case WM_GETTEXTLENGTH:
            if (!(window = find(hwnd))) return 0;
            return static_cast<LRESULT>(window->text.size());
        case WM_NCLBUTTONDOWN:
            if (IsWindow(hwnd) && wParam == HTMENU) {
                // Coordinates are read as signed 16-bit halves, x low and y high, so a point left
                // of or above the screen stays negative.
                menu_click(hwnd, POINT{static_cast<std::int16_t>(lParam & 0xFFFF),
                                       static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)});
            }
            return 0;
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            // Only top-level windows handle the system menu keys; on a child these messages do
            // nothing.
            if ((window = find(hwnd)) && !window->is_child()) menu_system_key(hwnd, msg, wParam);
            return 0;
        default:
            return 0;
    }
}

}  // namespace platform
