// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "platform/user/window_manager.h"

namespace platform {

class ButtonControl {
  public:
    ButtonControl(WindowManager& user, HWND hwnd) : user_(user), hwnd_(hwnd) {}
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    std::uint32_t kind() const { return user_.GetWindowStyle(hwnd_) & BS_TYPEMASK; }
    bool is_push() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON; }
    void set_pressed(bool pressed);
    void click();
    void paint();
    void paint_check_mark(HDC hdc, const RECT& box) const;
    void paint_group_box(HDC hdc, const RECT& client) const;

    WindowManager& user_;
    HWND hwnd_;
    int check_ = 0;
    bool pressed_ = false;
    bool focused_ = false;
    bool tracking_ = false;  // the mouse went down on it and is held
};

}  // namespace platform
