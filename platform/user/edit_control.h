// The "Edit" class: single-line and password fields, multi-line text wrapped at the right
// edge or scrolled sideways; caret, selection, one level of undo. The text lives in a
// local memory block that programs may take (EM_GETHANDLE) and give (EM_SETHANDLE).
#pragma once

#include <string>
#include <vector>

#include "platform/user/window_manager.h"

namespace platform {

class EditControl {
  public:
    EditControl(WindowManager& user, HWND hwnd);
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

  private:
    struct Line {
        std::size_t start = 0;  // first character
        std::size_t end = 0;    // after the last character shown, before any line break
    };

    bool multi_line() const { return (style() & ES_MULTILINE) != 0; }
    bool wraps() const { return multi_line() && (style() & ES_AUTOHSCROLL) == 0; }
    bool has_scroll_bar() const { return multi_line() && (style() & WS_VSCROLL) != 0; }
    std::uint32_t style() const { return user_.GetWindowStyle(hwnd_); }

    std::string text() const;
    // Stores the text into the block, keeps the caret in range and redraws.
    void store(std::string text);
    // Replaces the selection, remembering the old text for undo; false past the limit.
    bool replace_selection(std::string_view with, bool notify);
    void changed();
    void set_selection(std::size_t anchor, std::size_t caret);
    std::size_t selection_start() const { return std::min(anchor_, caret_); }
    std::size_t selection_end() const { return std::max(anchor_, caret_); }

    std::string shown(std::string_view text) const;  // password characters in place of text
    std::vector<Line> lines() const;
    std::size_t line_of(std::size_t position) const;
    int width_of(std::string_view text) const;
    int line_height() const;
    RECT text_area() const;
    int visible_lines() const;
    std::size_t position_at(POINT point) const;
    void keep_caret_visible();
    void key_down(WPARAM key);
    void typed(std::uint8_t ch);
    void paint();

    WindowManager& user_;
    HWND hwnd_;
    HLOCAL block_ = 0;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t first_line_ = 0;  // multi-line: the top line shown
    int scroll_x_ = 0;            // pixels scrolled sideways
    std::size_t limit_ = 30000;
    char password_char_ = 0;
    bool focused_ = false;
    bool modified_ = false;
    bool selecting_ = false;  // the mouse button is held
    struct Undo {
        std::string text;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };
    std::optional<Undo> undo_;
};

}  // namespace platform
