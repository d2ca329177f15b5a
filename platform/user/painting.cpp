// Device contexts of windows, update areas, WM_PAINT and scrolling.
#include <algorithm>
#include <vector>

#include "platform/user/system_metrics.h"
#include "platform/user/window_manager.h"

namespace platform {

HDC WindowManager::GetDC(HWND hwnd) {
    if (!hwnd) {
        // The screen: a DC that measures and draws nowhere visible.
        return gdi_.open_dc(std::make_shared<Surface>(1, 1), POINT{}, RECT{}, HWND{});
    }
    auto surface = ensure_surface(hwnd);
    if (!surface) return {};
    const RECT client = client_on_surface(hwnd);
    return gdi_.open_dc(std::move(surface), POINT{client.left, client.top},
                        visible_client_on_surface(hwnd), hwnd);
}

int WindowManager::ReleaseDC(HWND, HDC hdc) {
    if (!gdi_.surface_of(hdc)) return 0;
    gdi_.close_dc(hdc);
    return 1;
}

HDC WindowManager::GetMenuBarDC(HWND hwnd) {
    const Window* window = find(hwnd);
    if (!window || window->is_child() || !window->menu_bar) return {};
    auto surface = ensure_surface(hwnd);
    const RECT strip{0, 0, surface->width(), GetSystemMetrics(SM_CYMENU)};
    return gdi_.open_dc(std::move(surface), POINT{}, strip, hwnd);
}

void WindowManager::invalidate(HWND hwnd, RECT rect, bool erase) {
    Window* window = find(hwnd);
    if (!window) return;
    RECT client;
    GetClientRect(hwnd, client);
    rect = intersect(rect, client);
    if (is_empty(rect)) return;
    window->update = unite(window->update.value_or(RECT{}), rect);
    window->erase = window->erase || erase;
    // Children under the area are painted again after their parent.
    for (HWND child : children(hwnd)) {
        const Window& inner = *find(child);
        const RECT inside = client_rect_in_window(inner);
        const RECT on_child =
            offset(rect, -(inner.rect.left + inside.left), -(inner.rect.top + inside.top));
        invalidate(child, on_child, erase);
    }
}

void WindowManager::InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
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
    if (!region) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
    for (const RECT& part : gdi_.region_rects(region))
        invalidate(hwnd, part, erase != 0);
}

void WindowManager::ValidateRect(HWND hwnd, const RECT* rect) {
    Window* window = find(hwnd);
    if (!window || !window->update) return;
    // Only a whole cover empties the area: a rectangle cannot hold what is left.
    if (!rect || (rect->left <= window->update->left && rect->top <= window->update->top &&
                  rect->right >= window->update->right && rect->bottom >= window->update->bottom)) {
        window->update.reset();
        window->erase = false;
    }
}

BOOL WindowManager::GetUpdateRect(HWND hwnd, RECT* rect, BOOL) const {
    const Window* window = find(hwnd);
    if (!window || !window->update) {
        if (rect) *rect = RECT{};
        return 0;
    }
    if (rect) *rect = *window->update;
    return 1;
}

HDC WindowManager::BeginPaint(HWND hwnd, PAINTSTRUCT& paint) {
    paint = PAINTSTRUCT{};
    Window* window = find(hwnd);
    if (!window) return {};
    ++paints_begun_;
    paint.rcPaint = window->update.value_or(RECT{});
    const bool erase = window->erase;
    window->update.reset();
    window->erase = false;
    const HDC hdc = GetDC(hwnd);
    if (!hdc) return {};
    // Drawing outside the area to paint is clipped away, as the old system did.
    paint.hdc = hdc;
    if (erase)
        paint.fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc.value), 0) == 0;
    const HRGN area = gdi_.CreateRectRgnIndirect(paint.rcPaint);
    gdi_.SelectObject(hdc, area);
    gdi_.DeleteObject(area);
    return hdc;
}

void WindowManager::EndPaint(HWND hwnd, const PAINTSTRUCT& paint) {
    ReleaseDC(hwnd, paint.hdc);
}

std::optional<MSG> WindowManager::next_paint() {
    for (const auto& [hwnd, window] : windows_) {
        if (!window.update || !is_shown(hwnd)) continue;
        // Parents paint before their children.
        const Window* parent = window.is_child() ? find(window.parent) : nullptr;
        if (parent && parent->update) continue;
        return MSG{hwnd, WM_PAINT, 0, 0};
    }
    return std::nullopt;
}

void WindowManager::UpdateWindow(HWND hwnd) {
    const Window* window = find(hwnd);
    if (window && window->update && is_shown(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

void WindowManager::ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    auto surface = surface_of(hwnd);
    if (!surface) return;
    RECT client;
    GetClientRect(hwnd, client);
    const RECT area = intersect(scroll ? *scroll : client, client);
    const RECT limit = intersect(clip ? *clip : client, client);
    const RECT on_surface = client_on_surface(hwnd);
    if (is_empty(area)) return;

    // Copy through a buffer: the source and destination overlap.
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y * width + x)] =
                surface->pixel(on_surface.left + area.left + x, on_surface.top + area.top + y);
        }
    }
    const RECT target = intersect(offset(area, dx, dy), intersect(area, limit));
    for (int y = target.top; y < target.bottom; ++y) {
        for (int x = target.left; x < target.right; ++x) {
            const int sx = x - dx - area.left;
            const int sy = y - dy - area.top;
            surface->set_pixel(on_surface.left + x, on_surface.top + y,
                               pixels[static_cast<std::size_t>(sy * width + sx)]);
        }
    }
    // The uncovered strips, and a pending update area moved along with the pixels.
    Window* window = find(hwnd);
    if (const auto pending = window->update) {
        const bool erase = window->erase;
        window->update.reset();
        invalidate(hwnd, offset(*pending, dx, dy), erase);
    }
    const RECT strips[] = {
        RECT{area.left, area.top, area.right, area.top + std::max(dy, 0)},
        RECT{area.left, area.bottom + std::min(dy, 0), area.right, area.bottom},
        RECT{area.left, area.top, area.left + std::max(dx, 0), area.bottom},
        RECT{area.right + std::min(dx, 0), area.top, area.right, area.bottom},
    };
    for (const RECT& strip : strips) {
        const RECT uncovered = intersect(strip, limit);
        if (!is_empty(uncovered)) invalidate(hwnd, uncovered, true);
    }
}

}  // namespace platform
