// Icons: the module's own picture, the icon area a minimised window shows, and the icon the
// desktop shows for a window.
#include <utility>

#include "platform/user/window_manager.h"

namespace platform {
namespace {

// Pixels are ARGB with alpha in the top byte; DrawIcon tests only that byte, so kClear pixels are
// skipped and kOpaque ones are painted.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kOpaque = 0xFF000000;

// The module's icon: a small window with a blue caption and a stroke across its page.
std::uint32_t module_icon_pixel(int x, int y) {
    // A two-pixel clear margin surrounds a one-pixel frame at 2 and ICON_SIZE - 3, and row 9 is a
    // solid rule, so rows 3 to 8 form the caption and the rows below it the page.
    constexpr int kEdge = 2;
    constexpr int kFar = ICON_SIZE - 3;
    if (x < kEdge || y < kEdge || x > kFar || y > kFar) return kClear;
    if (x == kEdge || y == kEdge || x == kFar || y == kFar || y == 9) return kOpaque;
    if (y < 9) return kOpaque | 0x0000A8;
    // The stroke is the two diagonals where y exceeds x by 6 or 7, e.g. (4,10) and (3,10),
    // continuing down the page inside the frame.
    if (x - y == -6 || x - y == -7) return kOpaque | 0xA80000;
    return kOpaque | 0xFFFFFF;
}

// Row by row from the top, ICON_SIZE * ICON_SIZE pixels, the same layout SetDesktopIcon takes with
// a width and height.
std::vector<std::uint32_t> module_icon() {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x)
            argb.push_back(module_icon_pixel(x, y));
    }
    return argb;
}

}  // namespace

// The instance is ignored; only the name "icon" resolves, and any other name gives 0.
HICON WindowManager::LoadIcon(int, std::string_view name) const {
    return name == "icon" ? ICON_RESOURCE : HICON{0};
}

// Paints the module icon one pixel at a time, splitting each ARGB value into red, green and blue;
// clear pixels leave the DC untouched, and any other handle draws nothing and returns 0.
BOOL WindowManager::DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (icon != ICON_RESOURCE) return 0;
    for (int row = 0; row < ICON_SIZE; ++row) {
        for (int column = 0; column < ICON_SIZE; ++column) {
            const std::uint32_t argb = module_icon_pixel(column, row);
            if ((argb & kOpaque) == 0) continue;
            gdi_.SetPixel(hdc, x + column, y + row,
                          RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
        }
    }
    return 1;
}

std::shared_ptr<Surface> WindowManager::icon_area_of(HWND hwnd) const {
    const Window* window = find(hwnd);
    return window ? window->icon_area : nullptr;
}

void WindowManager::SetDesktopIcon(HWND hwnd, int width, int height,
                                   std::vector<std::uint32_t> argb) {
    Window* window = find(hwnd);
    if (!window || window->is_child()) return;
    // Each new icon takes a fresh serial, so it counts as changed even if its pixels match the
    // last; child windows never get one.
    window->desktop_icon = DesktopIcon{width, height, std::move(argb), ++icon_serial_};
    sync_display(hwnd);
}

void WindowManager::take_class_icon(Window& window, HICON icon) {
    window.class_icon = icon;
    // Only the module icon becomes a desktop icon; any other class icon leaves desktop_icon as it
    // was.
    if (icon == ICON_RESOURCE)
        window.desktop_icon = DesktopIcon{ICON_SIZE, ICON_SIZE, module_icon(), ++icon_serial_};
}

HDC WindowManager::begin_icon_paint(Window& window, PAINTSTRUCT& paint) {
    // The surface is made once and reused; each paint clears all of it and marks it valid, so the
    // program redraws the whole icon every time.
    if (!window.icon_area) window.icon_area = std::make_shared<Surface>(ICON_SIZE, ICON_SIZE);
    window.icon_invalid = false;
    const RECT whole{0, 0, ICON_SIZE, ICON_SIZE};
    // The desktop lies behind what the icon leaves clear.
    window.icon_area->fill(whole, GetSysColor(COLOR_BACKGROUND));
    paint.rcPaint = whole;
    paint.hdc = gdi_.open_dc(window.icon_area, POINT{}, Area(whole), HWND{});
    return paint.hdc;
}

}  // namespace platform
