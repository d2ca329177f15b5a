// The "ListBox" class: one selection, sorted or in the order added, a scroll bar when the
// items do not fit, the keys and clicks that choose.
#pragma once

#include "platform/user/item_list.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/window_manager.h"

namespace platform {

class ListBoxControl {
  public:
    ListBoxControl(WindowManager& user, HWND hwnd);
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    std::uint32_t style() const { return user_.GetWindowStyle(hwnd_); }
    void notify(WPARAM code);
    RECT item_area() const;
    int visible_rows() const;
    bool needs_scroll_bar() const;
    ScrollRange scroll_range() const;
    // Selects and shows a row; tells the parent when `tell` and the list notifies.
    void choose(int position, bool tell);
    void show_row(int position);
    void key_down(WPARAM key);
    void paint();

    WindowManager& user_;
    HWND hwnd_;
    ItemList items_;
    int selected_ = -1;
    int top_ = 0;
    int row_height_;
    bool focused_ = false;
};

}  // namespace platform
