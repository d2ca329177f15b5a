// The program's message box: a button set and an icon, over the current window.
#include <string>

#include "dialogs/dialog_runtime.h"
#include "dialogs/window_handlers.h"
#include "expressions/function_arguments.h"
#include "interpreter/modal_wait.h"
#include "screen/output_window.h"

namespace kova {
namespace {

// The button sets 0 to 5 with one of the icons 0, 16, 32, 48 or 64; the default-button
// and modality flags and everything else give a plain OK box.
platform::UINT accepted_style(double style) {
    if (style < 0 || style > 69) return 0;
    for (const double icon : {0, 16, 32, 48, 64}) {
        if (style >= icon && style <= icon + 5) return static_cast<platform::UINT>(style);
    }
    return 0;
}

}  // namespace

void fn_message_box(DialogRuntime& rt) {
    const platform::UINT style = accepted_style(number_argument(rt, 1, 0));
    const std::string caption = string_argument(rt, 2, 0).text();
    const std::string text = string_argument(rt, 2, 1).text();
    drop_strings(rt, 2);
    int answer = 0;
    {
        const ModalWait wait(rt);
        answer = rt.platform.user().MessageBox(current_window_handle(rt), text, caption, style);
    }
    give_number(rt, 1, answer);
}

}  // namespace kova
