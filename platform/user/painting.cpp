// Device contexts of windows, update areas, WM_PAINT and scrolling.
#include <algorithm>
#include <utility>

#include "platform/user/control_drawing.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window_manager.h"

namespace platform {

// For a window, the DC's origin is the client's top-left on the window's surface and its clip is
// the visible part of the client. A window with no surface gives a null DC.
HDC WindowManager::GetDC(HWND hwnd) {
    if (!hwnd) {
        // The screen: a DC that measures and draws nowhere visible.
        return gdi_.open_dc(std::make_shared<Surface>(1, 1), POINT{}, Area{}, HWND{});
    }
    auto surface = ensure_surface(hwnd);
    if (!surface) return {};
    const RECT client = client_on_surface(hwnd);
    return gdi_.open_dc(std::move(surface), POINT{client.left, client.top},
                        Area(visible_client_on_surface(hwnd)), hwnd);
}

int WindowManager::ReleaseDC(HWND, HDC hdc) {
    // hwnd is ignored. A DC with no surface, unknown or already closed, gives 0.
    if (!gdi_.surface_of(hdc)) return 0;
    gdi_.close_dc(hdc);
    return 1;
}

// The bar strip sits at the top of the surface, SM_CYMENU high, with origin 0,0. Only top-level
// windows that have a menu get one.
HDC WindowManager::GetMenuBarDC(HWND hwnd) {
    const Window* window = find(hwnd);
    if (!window || window->is_child() || !window->menu) return {};
    auto surface = ensure_surface(hwnd);
    const RECT strip{0, 0, surface->width(), GetSystemMetrics(SM_CYMENU)};
    return gdi_.open_dc(std::move(surface), POINT{}, Area(strip), hwnd);
}

// area is in client coordinates and is clipped to the client. The erase request is sticky until
// BeginPaint or ValidateRect clears it.
void WindowManager::invalidate(HWND hwnd, Area area, bool erase) {
    Window* window = find(hwnd);
    if (!window) return;
    RECT client;
    GetClientRect(hwnd, client);
    area.intersect(client);
    if (area.empty()) return;
    window->update.add(area);
    window->erase = window->erase || erase;
    // Children under the area are painted again after their parent.
    for (HWND child : children(hwnd)) {
        const Window& inner = *find(child);
        const RECT inside = client_rect_in_window(inner);
        Area on_child = area;
        // Moves the area into the child's client coordinates. Example: a child at (10,20) with a
        // 1-pixel inset maps parent point (15,25) to (4,4).
        on_child.move(-(inner.rect.left + inside.left), -(inner.rect.top + inside.top));
        invalidate(child, std::move(on_child), erase);
    }
}

void WindowManager::InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        // A null window invalidates the whole client of every top-level window; children follow
        // through invalidate.
        for (const auto& [handle, window] : windows_) {
            if (!window.is_child()) InvalidateRect(handle, nullptr, erase);
        }
        return;
    }
    RECT client;
    if (!GetClientRect(hwnd, client)) return;
    invalidate(hwnd, rect ? *rect : client, erase != 0);
}

void WindowManager::InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    // A null region means the whole client.
    if (!region) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
    invalidate(hwnd, gdi_.region_area(region), erase != 0);
}

void WindowManager::ValidateRect(HWND hwnd, const RECT* rect) {
    Window* window = find(hwnd);
    if (!window) return;
    rect ? window->update.subtract(*rect) : window->update.clear();
    // The erase request is kept while any update area is left.
    if (window->update.empty()) window->erase = false;
}

BOOL WindowManager::GetUpdateRect(HWND hwnd, RECT* rect, BOOL) const {
    const Window* window = find(hwnd);
    const RECT box = window ? window->update.bounds() : RECT{};
    // A missing window gives an empty box and FALSE; the third argument is ignored.
    if (rect) *rect = box;
    return !is_empty(box);
}

int WindowManager::GetUpdateRgn(HWND hwnd, HRGN region, BOOL) const {
    const Window* window = find(hwnd);
    if (!window) return ERROR;
    // The update area goes into the caller's region through a temporary region, and CombineRgn's
    // result kind is returned.
    const HRGN copy = gdi_.CreateRgnFromArea(window->update);
    const int kind = gdi_.CombineRgn(region, copy, HRGN{}, RGN_COPY);
    gdi_.DeleteObject(copy);
    return kind;
}

HDC WindowManager::BeginPaint(HWND hwnd, PAINTSTRUCT& paint) {
    // paint is cleared first, so every early return leaves an empty struct.
    paint = PAINTSTRUCT{};
    Window* window = find(hwnd);
    if (!window) return {};
    // Counted before any failure. DispatchMessage compares this count to decide whether WM_PAINT
    // still needs validating.
    ++paints_begun_;
    if (painting_icon_ == hwnd && window->show == ShowState::Minimized)
        return begin_icon_paint(*window, paint);
    // The update is taken and cleared before drawing, so invalidation during the paint queues a
    // fresh WM_PAINT.
    const Area area = std::exchange(window->update, Area{});
    paint.rcPaint = area.bounds();
    const bool erase = std::exchange(window->erase, false);
    const HDC hdc = GetDC(hwnd);
    if (!hdc) return {};
    // The erase and the drawing touch only the pixels that were invalid.
    paint.hdc = hdc;
    paint_border(hwnd);
    const HRGN clip = gdi_.CreateRgnFromArea(area);
    gdi_.SelectObject(hdc, clip);
    gdi_.DeleteObject(clip);
    if (erase)
        paint.fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc.value), 0) == 0;
    return hdc;
}

void WindowManager::paint_border(HWND hwnd) {
    const Window* window = find(hwnd);
    // Only bordered child windows are framed. The frame covers the whole window rectangle, clipped
    // to the parent's visible client.
    if (!window || !window->is_child() || (window->style & WS_BORDER) == 0) return;
    const RECT inside = client_rect_in_window(*window);
    const RECT client = client_on_surface(hwnd);
    // Stepping back from the client by its inset gives the window's top-left on the surface;
    // adding the window size gives the rest.
    const RECT outer{client.left - inside.left, client.top - inside.top,
                     client.left - inside.left + window->rect.right - window->rect.left,
                     client.top - inside.top + window->rect.bottom - window->rect.top};
    const RECT clip = intersect(outer, visible_client_on_surface(window->parent));
    const HDC hdc =
        gdi_.open_dc(ensure_surface(hwnd), POINT{outer.left, outer.top}, Area(clip), hwnd);
    frame_solid(gdi_, hdc, offset(outer, -outer.left, -outer.top), GetSysColor(COLOR_WINDOWFRAME));
    gdi_.close_dc(hdc);
}

void WindowManager::EndPaint(HWND hwnd, const PAINTSTRUCT& paint) {
    ReleaseDC(hwnd, paint.hdc);
}

std::optional<MSG> WindowManager::next_paint() const {
    // Windows are scanned in windows_ order, and the first minimized window with a stale icon or
    // shown window with a due paint is returned.
    for (const auto& [hwnd, window] : windows_) {
        if (window.visible && window.show == ShowState::Minimized && window.icon_invalid)
            return MSG{hwnd, WM_PAINTICON, 0, 0};
        if (window.update.empty() || !is_shown(hwnd)) continue;
        // Parents paint before their children.
        const Window* parent = window.is_child() ? find(window.parent) : nullptr;
        // A child waits while its parent has pending update, so the parent's erase cannot wipe a
        // child that was just painted.
        if (parent && !parent->update.empty()) continue;
        return MSG{hwnd, WM_PAINT, 0, 0};
    }
    return std::nullopt;
}

// Sends synchronously and bypasses the queue; nothing is sent when there is nothing to paint.
void WindowManager::UpdateWindow(HWND hwnd) {
    const Window* window = find(hwnd);
    if (window && window->visible && window->show == ShowState::Minimized && window->icon_invalid)
        SendMessage(hwnd, WM_PAINTICON, 0, 0);
    if (window && !window->update.empty() && is_shown(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

void WindowManager::update_window_tree(HWND hwnd) {
    // Parents are updated before their children, recursively.
    UpdateWindow(hwnd);
    for (const HWND child : children(hwnd))
        update_window_tree(child);
}

void WindowManager::ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    auto surface = surface_of(hwnd);
    if (!surface) return;
    RECT client;
    GetClientRect(hwnd, client);
    // Both rectangles are clipped to the client. Pixels move within area, but land only inside
    // limit.
    const RECT area = intersect(scroll ? *scroll : client, client);
    const RECT limit = intersect(clip ? *clip : client, client);
    const RECT on_surface = client_on_surface(hwnd);
    if (is_empty(area)) return;

    const RECT to_surface = offset(intersect(area, limit), on_surface.left, on_surface.top);
    surface->move(offset(area, on_surface.left, on_surface.top), dx, dy, to_surface);
    // The uncovered strips, and a pending update area moved along with the pixels.
    Window* window = find(hwnd);
    // The pending update travels with the pixels and keeps its erase request.
    if (!window->update.empty()) {
        Area pending = std::exchange(window->update, Area{});
        pending.move(dx, dy);
        invalidate(hwnd, std::move(pending), window->erase);
    }
    // Strips uncovered by the move. Example: dy = 10 gives the top 10 rows of area, while the
    // bottom strip is empty; dx = -5 gives the rightmost 5 columns.
    const RECT strips[] = {
        RECT{area.left, area.top, area.right, area.top + std::max(dy, 0)},
        RECT{area.left, area.bottom + std::min(dy, 0), area.right, area.bottom},
        RECT{area.left, area.top, area.left + std::max(dx, 0), area.bottom},
        RECT{area.right + std::min(dx, 0), area.top, area.right, area.bottom},
    };
    for (const RECT& strip : strips) {
        const RECT uncovered = intersect(strip, limit);
        // Uncovered strips are always invalidated with erase.
        if (!is_empty(uncovered)) invalidate(hwnd, uncovered, true);
    }
}

}  // namespace platform
