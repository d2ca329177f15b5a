// One window as the window manager keeps it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/area.h"
#include "platform/backends/backend.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"
#include "platform/geometry.h"
#include "platform/user/menu.h"

namespace platform {

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A dialog procedure answers TRUE for a message it handled.
using DLGPROC = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
// A message holds its window's procedure while it runs: the procedure may replace itself
// (a control taking over its window) or destroy its window.
using WindowProcedure = std::shared_ptr<const WNDPROC>;
using DialogProcedure = std::shared_ptr<const DLGPROC>;

// Which keys a window's dialog interface takes for itself.
enum class DialogKeys { None, TabOnly, All };

struct Window {
    // A registered class's own name, or a constant of the window manager.
    std::string_view class_name;
    std::string text;
    std::uint32_t style = 0;
    UINT class_style = 0;
    HBRUSH background;
    // Given when the window is made (WindowTable::add), never changed.
    HWND parent;  // child windows: the window they sit in
    HWND owner;   // top-level windows: the window they belong to
    int id = 0;   // child windows: the control id
    bool visible = false;
    bool enabled = true;
    HMENU menu;            // top-level windows: the menu shown in the strip above the client area
    bool flashed = false;  // the caption shows the other look (FlashWindow)
    ShowState show = ShowState::Normal;
    WindowProcedure proc;
    std::uint64_t serial = 0;  // creation order: handles are used again
    DialogKeys dialog_keys = DialogKeys::None;

    // The window rectangle: screen pixels for top-level windows, the parent's client
    // pixels for child windows. The client area is inset by the frame.
    RECT rect;
    RECT restored;  // the rectangle to go back to from minimised or maximised

    // The part that needs painting, in client pixels, and whether to erase it first.
    Area update;
    bool erase = false;

    // Top-level windows: what they show, the menu bar strip above the client area.
    std::shared_ptr<Surface> surface;
    // Top-level windows while minimised: the icon area, whether it needs painting, and
    // the icon the desktop shows.
    HICON class_icon = 0;
    std::shared_ptr<Surface> icon_area;
    bool icon_invalid = false;
    DesktopIcon desktop_icon;

    // Modal dialogs and message boxes: their procedure and, once ended, their result.
    bool modal = false;
    DialogProcedure dialog_proc;
    std::optional<int> dialog_result;

    bool is_child() const { return (style & WS_CHILD) != 0; }
};

}  // namespace platform
