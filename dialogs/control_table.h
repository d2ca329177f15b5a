// The control tables of the output windows: finding a program's control, storing into
// its variable, binding edits to string variables, destroying controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/dialog_state.h"
#include "platform/types.h"

namespace kova {

struct DialogRuntime;

// While one lives, the controls' notifications are not the user's.
class MutedControls {
  public:
    explicit MutedControls(DialogState& dialogs) : muted_(dialogs.muted), before_(muted_) {
        muted_ = true;
    }
    ~MutedControls() { muted_ = before_; }
    MutedControls(const MutedControls&) = delete;
    MutedControls& operator=(const MutedControls&) = delete;

  private:
    bool& muted_;
    bool before_;
};

// The control at an index of a window's table; null for an index outside 0 to 98.
Control* control_in(DialogRuntime& rt, int window, int index);
// The same in the current output window.
Control* current_control(DialogRuntime& rt, double index);
// The control's window, or none.
platform::HWND control_window(DialogRuntime& rt, double index);

// Stores a value into the numeric variable that a B, C, R, L or G control names.
void store_control_variable(DialogRuntime& rt, const Control& control, double value);

// Binds the control's edit to the string variable whose descriptor lies at the offset:
// the edit shows the variable's text and the variable reads the edit's text from now on.
void bind_edit(DialogRuntime& rt, int window, int index, std::uint16_t descriptor);
// The edit's text goes back into its variable, which is an ordinary string again.
void unbind_edit(DialogRuntime& rt, Control& control);
// The text of a bound edit, by its variable; null when the variable is not bound.
const EditBinding* binding_of(const DialogRuntime& rt, std::uint16_t descriptor);

// Unbinds an edit, destroys the window; kind, colour and binding stay in the table.
void destroy_control(DialogRuntime& rt, Control& control);
// Every control of the window's table.
void destroy_window_controls(DialogRuntime& rt, int window);

// The evaluator and the stores reach bound variables through hooks, set only while some
// variable is bound, so that every other string load and store skips them.
void update_binding_hooks(DialogRuntime& rt);

std::string window_text(DialogRuntime& rt, platform::HWND hwnd);

}  // namespace kova
