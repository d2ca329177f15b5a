// The "ComboBox" class, drop-down kind: a text field with a button that drops the list
// below it. Closed, the window is as tall as the field; dropped, as tall as it was made.
#pragma once

#include <string>

#include "platform/user/item_list.h"
#include "platform/user/window_manager.h"

namespace platform {

class ComboBoxControl {
  public:
    ComboBoxControl(WindowManager& user, HWND hwnd);
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    int field_height() const { return row_height_ + 6; }
    RECT button_rect() const;
    RECT list_rect() const;
    void resize(int height);
    void drop(bool down);
    void choose(int position, bool tell);
    void set_text(std::string text);
    void key_down(WPARAM key);
    void paint();

    WindowManager& user_;
    HWND hwnd_;
    ItemList items_;
    std::string text_;
    int selected_ = -1;
    int top_ = 0;
    int row_height_;
    int dropped_height_ = 0;
    bool dropped_ = false;
    bool focused_ = false;
    bool resizing_ = false;  // the control sizes itself: not a new dropped height
};

}  // namespace platform
