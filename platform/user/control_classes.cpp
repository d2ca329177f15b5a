// The control classes every process has, each window served by an instance of its class.
#include <memory>

#include "platform/user/button_control.h"
#include "platform/user/combo_box_control.h"
#include "platform/user/edit_control.h"
#include "platform/user/list_box_control.h"
#include "platform/user/static_control.h"

namespace platform {
namespace {

// The class procedure makes the control's instance at its first message (WM_CREATE) and
// hands the window over to it.
template <typename Control>
WNDCLASS control_class(WindowManager& user, std::string_view name, UINT style) {
    WNDCLASS wc;
    wc.lpszClassName = std::string(name);
    wc.style = style;
    wc.lpfnWndProc = [&user](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto control = std::make_shared<Control>(user, hwnd);
        user.SubclassWindow(hwnd, [control](HWND, UINT inner, WPARAM w, LPARAM l) {
            return control->handle(inner, w, l);
        });
        return control->handle(msg, wParam, lParam);
    };
    return wc;
}

}  // namespace

void WindowManager::register_control_classes() {
    RegisterClass(control_class<EditControl>(*this, "Edit", CS_DBLCLKS));
    RegisterClass(control_class<ListBoxControl>(*this, "ListBox", CS_DBLCLKS));
    RegisterClass(control_class<ComboBoxControl>(*this, "ComboBox", CS_DBLCLKS));
    RegisterClass(control_class<ButtonControl>(*this, "Button", 0));
    RegisterClass(control_class<StaticControl>(*this, "Static", 0));
}

}  // namespace platform
