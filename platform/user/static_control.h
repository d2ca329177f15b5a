// The "Static" class: text, filled rectangles and frames.
#pragma once

#include "platform/user/window_manager.h"

namespace platform {

class StaticControl {
  public:
    StaticControl(WindowManager& user, HWND hwnd) : user_(user), hwnd_(hwnd) {}
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    void paint();

    WindowManager& user_;
    HWND hwnd_;
    HFONT font_;  // none: the system font
};

}  // namespace platform
