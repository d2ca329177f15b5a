// The mouse functions: where the mouse is over the current window, and what the left
// button did.
#include <algorithm>

#include "expressions/function_arguments.h"
#include "host/handlers.h"
#include "host/host_runtime.h"
#include "screen/output_window.h"

namespace kova {
namespace {

// The mouse in the current output window's client area.
platform::POINT mouse_in_client(HostRuntime& rt) {
    platform::WindowManager& user = rt.platform.user();
    platform::POINT point;
    user.GetCursorPos(point);
    user.ScreenToClient(current_window_handle(rt), point);
    return point;
}

// A 16-bit state read as an unsigned number: -1 gives 65535.
double unsigned_word(std::int16_t state) {
    return static_cast<std::uint16_t>(state);
}

}  // namespace

void fn_mouse_x(HostRuntime& rt) {
    give_number(rt, 0, std::max(0, mouse_in_client(rt).x));
}

void fn_mouse_y(HostRuntime& rt) {
    give_number(rt, 0, std::max(0, mouse_in_client(rt).y));
}

void fn_mouse_click(HostRuntime& rt) {
    give_number(rt, 0, unsigned_word(std::exchange(rt.mouse.MouseClickLatch, 0)));
}

void fn_mouse_button(HostRuntime& rt) {
    give_number(rt, 0, unsigned_word(rt.mouse.MouseButtonState));
}

}  // namespace kova
