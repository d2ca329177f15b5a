// The functions on the controls of the current output window. A message to an index
// without a control answers 0.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/commands.h"
#include "dialogs/control_table.h"
#include "dialogs/dialog_runtime.h"
#include "dialogs/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "expressions/variable_block.h"
#include "screen/output_window.h"

namespace kova {

using namespace platform;

namespace {

// Window id of index 0: control index n has id kFirstControl + n, which the directory listings
// need.
constexpr int kFirstControl = static_cast<int>(FIRST_CONTROL_ID);

// The control window of numeric argument 0 of `count`.
HWND control_argument(DialogRuntime& rt, std::uint16_t count) {
    // Argument 0 is the control's index; the window is resolved among the current output window's
    // controls and may be null.
    return control_window(rt, number_argument(rt, count, 0));
}

char kind_argument(DialogRuntime& rt, std::uint16_t count) {
    const Control* control = current_control(rt, number_argument(rt, count, 0));
    // KIND_NONE for an index with no control or a closed one, so callers send nothing to it.
    return control && control->handle ? control->kind : static_cast<char>(KIND_NONE);
}

// Keeps every byte, embedded NULs included.
std::string string_of(const StringTemporary& text) {
    const auto bytes = text.bytes();
    return std::string(bytes.begin(), bytes.end());
}

WPARAM word_argument(DialogRuntime& rt, std::uint16_t count, std::uint16_t index) {
    // Truncates the number and keeps its low 16 bits, so 65537 becomes 1.
    return static_cast<WPARAM>(low_bits_of_truncated(number_argument(rt, count, index)) & 0xFFFF);
}

LRESULT send(DialogRuntime& rt, HWND control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    // The MutedControls guard spans only this one SendMessage.
    const MutedControls muted(rt.dialogs);
    return rt.platform.user().SendMessage(control, msg, wParam, lParam);
}

// Index and text: the message's result.
void send_text(DialogRuntime& rt, UINT msg) {
    const HWND control = control_argument(rt, 1);
    const MutedControls muted(rt.dialogs);
    // The string argument is copied before drop_strings runs, and the message's result replaces
    // the numeric index argument.
    const LRESULT result = rt.platform.user().SendTextMessage(control, msg, 0, 0,
                                                              string_of(string_argument(rt, 1, 0)));
    drop_strings(rt, 1);
    give_number(rt, 1, static_cast<double>(result));
}

// Index and item number from 1: the item's text; "" for an item out of range.
void item_text(DialogRuntime& rt, UINT msg) {
    const HWND control = control_argument(rt, 2);
    // Item numbers count from 1: item 1 is index 0, and item 0 wraps to 0xFFFF once masked.
    const WPARAM item = word_argument(rt, 2, 1) - 1;
    std::string text;
    const LRESULT length =
        rt.platform.user().SendTextMessage(control, msg, item & 0xFFFF, 0, "", &text);
    // A negative length is the box's error answer for a missing item, and gives an empty string.
    if (length < 0) text.clear();
    drop_numbers(rt, 2);
    give_bytes(rt, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A list or combo box message chosen by kind, on item n - 1 when there is one; -1.
void list_message(DialogRuntime& rt, std::uint16_t count, UINT list, UINT combo) {
    const char kind = kind_argument(rt, count);
    // With one argument, as for clearing, the item is 0; otherwise item n becomes index n - 1,
    // masked to 16 bits.
    const WPARAM item = count > 1 ? (word_argument(rt, count, 1) - 1) & 0xFFFF : 0;
    if (kind == KIND_LIST || kind == KIND_COMBO) {
        send(rt, control_argument(rt, count), kind == KIND_LIST ? list : combo, item);
    }
    // The result is -1 whatever the message answered, and also when nothing was sent.
    give_number(rt, count, -1);
}

// Index and one number: the message's result.
void send_number(DialogRuntime& rt, UINT msg, WPARAM offset = 0) {
    const LRESULT result =
        send(rt, control_argument(rt, 2), msg, (word_argument(rt, 2, 1) - offset) & 0xFFFF);
    give_number(rt, 2, static_cast<double>(result));
}

std::string edit_text(DialogRuntime& rt, HWND control) {
    // Empty when there is no control.
    return control ? rt.platform.user().GetWindowText(control) : std::string();
}

}  // namespace

void fn_list_add(DialogRuntime& rt) {
    send_text(rt, LB_ADDSTRING);
}

void fn_combo_add(DialogRuntime& rt) {
    send_text(rt, CB_ADDSTRING);
}

void fn_list_item(DialogRuntime& rt) {
    item_text(rt, LB_GETTEXT);
}

void fn_combo_item(DialogRuntime& rt) {
    item_text(rt, CB_GETLBTEXT);
}

void fn_list_clear(DialogRuntime& rt) {
    list_message(rt, 1, LB_RESETCONTENT, CB_RESETCONTENT);
}

void fn_list_select(DialogRuntime& rt) {
    list_message(rt, 2, LB_SETCURSEL, CB_SETCURSEL);
}

void fn_list_delete(DialogRuntime& rt) {
    list_message(rt, 2, LB_DELETESTRING, CB_DELETESTRING);
}

// Index, folder and file pattern, static index (0: none) and attributes: the listing's result;
// for a control that is no list or combo box, the index.
void fn_list_directory(DialogRuntime& rt) {
    const char kind = kind_argument(rt, 3);
    const double index = number_argument(rt, 3, 0);
    // A control that is no list or combo box answers with its own index.
    double result = index;
    if (kind == KIND_LIST || kind == KIND_COMBO) {
        const auto id = [](double number) { return static_cast<int>(to_long(number)); };
        const int static_index = id(number_argument(rt, 3, 1));
        // Static index 0 means no static control, id 0; any other index n becomes kFirstControl +
        // n, like the box itself.
        const int static_id = static_index == 0 ? 0 : kFirstControl + static_index;
        const auto attributes = static_cast<UINT>(word_argument(rt, 3, 2));
        const std::string pattern = string_of(string_argument(rt, 1, 0));
        FileSystemState& fs = rt.files.FileSystem;
        WindowManager& user = rt.platform.user();
        const HWND window = current_window_handle(rt);
        const MutedControls muted(rt.dialogs);
        // The program's drive and folder tables from fs go with the call, so the listing is made
        // against them.
        result = kind == KIND_LIST
                     ? user.DlgDirList(window, pattern, kFirstControl + id(index), static_id,
                                       attributes, fs.Drives, fs.Directories)
                     : user.DlgDirListComboBox(window, pattern, kFirstControl + id(index),
                                               static_id, attributes, fs.Drives, fs.Directories);
    }
    // The string is dropped in both branches, even when it was never read.
    drop_strings(rt, 1);
    give_number(rt, 3, result);
}

void fn_edit_select(DialogRuntime& rt) {
    const HWND control = control_argument(rt, 3);
    const int first = static_cast<int>(word_argument(rt, 3, 1));
    const int last = static_cast<int>(word_argument(rt, 3, 2));
    if (control) {
        const MutedControls muted(rt.dialogs);
        // Focus comes first; then EM_SETSEL gets the start in its low word and the end in its high
        // word. The result is always 0.
        rt.platform.user().SetFocus(control);
    }
    send(rt, control, EM_SETSEL, 0, MAKELPARAM(first, last));
    give_number(rt, 3, 0);
}

void fn_edit_replace(DialogRuntime& rt) {
    send_text(rt, EM_REPLACESEL);
    // The message's result that send_text left on the value stack is overwritten, so this function
    // always answers 0.
    rt.evaluator.ValueStack.top() = 0;
}

void fn_edit_line_count(DialogRuntime& rt) {
    give_number(rt, 1, static_cast<double>(send(rt, control_argument(rt, 1), EM_GETLINECOUNT)));
}

void fn_edit_line_length(DialogRuntime& rt) {
    send_number(rt, EM_LINELENGTH, 1);
}

void fn_edit_line(DialogRuntime& rt) {
    const HWND control = control_argument(rt, 2);
    // Line n of the program is index n - 1.
    const WPARAM line = (word_argument(rt, 2, 1) - 1) & 0xFFFF;
    std::string text;
    const LRESULT length =
        rt.platform.user().SendTextMessage(control, EM_GETLINE, line, 255, "", &text);
    // A length of 0 or below, from an empty line or a failed read, gives an empty string.
    if (length <= 0) text.clear();
    drop_numbers(rt, 2);
    give_bytes(rt, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void fn_edit_undo(DialogRuntime& rt) {
    give_number(rt, 1, static_cast<double>(send(rt, control_argument(rt, 1), EM_UNDO)));
}

void fn_edit_password_char(DialogRuntime& rt) {
    // Only the low byte is sent as the character, and 0 makes the edit show typed text again. The
    // function always answers -1.
    send(rt, control_argument(rt, 2), EM_SETPASSWORDCHAR, word_argument(rt, 2, 1) & 0xFF);
    give_number(rt, 2, -1);
}

void fn_edit_caret_line(DialogRuntime& rt) {
    const double index = number_argument(rt, 1, 0);
    // The index's sign picks the answer: negative gives the character offset where the caret's
    // line starts, positive the number of that line from EM_LINEFROMCHAR. 0xFFFF, which is -1 in
    // 16 bits, asks EM_LINEINDEX for the caret's line.
    const HWND control = control_window(rt, std::abs(index));
    const LRESULT start = send(rt, control, EM_LINEINDEX, 0xFFFF);
    const LRESULT result =
        index < 0 ? start : send(rt, control, EM_LINEFROMCHAR, static_cast<WPARAM>(start & 0xFFFF));
    give_number(rt, 1, static_cast<double>(result));
}

void fn_edit_line_start(DialogRuntime& rt) {
    send_number(rt, EM_LINEINDEX);
}

void fn_edit_find(DialogRuntime& rt) {
    const double index = number_argument(rt, 2, 0);
    const double start = number_argument(rt, 2, 1);
    const std::string pattern = string_of(string_argument(rt, 1, 0));
    drop_strings(rt, 1);
    const HWND control = control_window(rt, std::abs(index));
    // -9 means the control has no edit buffer, because EM_GETHANDLE gave 0.
    double result = -9;
    if (send(rt, control, EM_GETHANDLE) != 0) {
        // A negative index asks for a match in any case.
        const bool any_case = index < 0;
        auto same = [any_case](char a, char b) {
            if (!any_case) return a == b;
            return std::toupper(static_cast<unsigned char>(a)) ==
                   std::toupper(static_cast<unsigned char>(b));
        };
        const std::string text = edit_text(rt, control);
        const std::size_t from =
            start > 1 ? static_cast<std::size_t>(std::min(start, 65536.0)) - 1 : 0;
        result = 0;
        // Only a match that lies inside the text counts.
        for (std::size_t p = from; p + pattern.size() <= text.size(); ++p) {
            if (std::equal(pattern.begin(), pattern.end(), text.begin() + static_cast<long>(p),
                           same)) {
                // The result is 1-based. Example: text abcabc, pattern c and start 4 search from
                // offset 3 and find offset 5, giving 6. No match leaves 0, and an empty pattern
                // matches at the start position.
                result = static_cast<double>(p + 1);
                break;
            }
        }
    }
    give_number(rt, 2, result);
}

void fn_edit_set_text(DialogRuntime& rt) {
    const HWND control = control_argument(rt, 1);
    const std::string text = string_of(string_argument(rt, 1, 0));
    drop_strings(rt, 1);
    const Control* row = current_control(rt, number_argument(rt, 1, 0));
    // A bound edit gets its text by storing into its binding; an unbound one, or a control that is
    // not an edit, gets SetWindowText.
    if (row && row->handle && row->kind == KIND_EDIT && row->bound) {
        // The store shows in the edit through the binding.
        store_string(rt, row->binding,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } else if (control) {
        const MutedControls muted(rt.dialogs);
        rt.platform.user().SetWindowText(control, text);
    }
    // Always -1, even with no control.
    give_number(rt, 1, -1);
}

void fn_control_focus(DialogRuntime& rt) {
    if (const HWND control = control_argument(rt, 1)) {
        const MutedControls muted(rt.dialogs);
        rt.platform.user().SetFocus(control);
    }
    // Always -1, even with no control.
    give_number(rt, 1, -1);
}

void fn_control_enable(DialogRuntime& rt) {
    const HWND control = control_argument(rt, 2);
    // Any nonzero second argument enables the control; the result is always 0.
    if (control) rt.platform.user().EnableWindow(control, number_argument(rt, 2, 1) != 0);
    give_number(rt, 2, 0);
}

void fn_control_move(DialogRuntime& rt) {
    WindowManager& user = rt.platform.user();
    const HWND control = control_argument(rt, 5);
    RECT place{};
    // The current place in the window's client coordinates, or all zero with no control.
    if (control) {
        user.GetWindowRect(control, place);
        POINT top_left{place.left, place.top};
        user.ScreenToClient(current_window_handle(rt), top_left);
        place = RECT{top_left.x, top_left.y, top_left.x + place.right - place.left,
                     top_left.y + place.bottom - place.top};
    }
    int left = place.left;
    int top = place.top;
    int width = place.right - place.left;
    int height = place.bottom - place.top;
    // Arguments 1 to 4 are left, top, right and bottom; -1 keeps the old value.
    const auto given = [&](std::uint16_t slot) { return to_integer(number_argument(rt, 5, slot)); };
    // Right and bottom count from the old top and left, as they always did.
    if (given(4) != -1) height = given(4) - place.top;
    // Example: old left 10, top 20, width 50 and height 30; a new left of 15 and right of 100 give
    // width 90, so the new right edge lies at 105, not 100.
    if (given(3) != -1) width = given(3) - place.left;
    if (given(2) != -1) top = given(2);
    if (given(1) != -1) left = given(1);
    if (control) {
        // The control is hidden for the move and shown again afterwards.
        user.ShowWindow(control, SW_HIDE);
        user.MoveWindow(control, left, top, width, height, 1);
        user.ShowWindow(control, SW_SHOWNORMAL);
    }
    // Packs the new right edge in the high word and the bottom in the low one: the example above
    // with its height kept gives 105 * 65536 + 50 = 6881330.
    const auto result =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(left + width) * 65536u +
                                  static_cast<std::uint32_t>(top + height));
    give_number(rt, 5, result);
}

void fn_control_hit(DialogRuntime& rt) {
    WindowManager& user = rt.platform.user();
    const HWND control = control_argument(rt, 3);
    bool inside = false;
    if (control) {
        RECT place;
        user.GetWindowRect(control, place);
        POINT top_left{place.left, place.top};
        POINT bottom_right{place.right, place.bottom};
        const HWND window = current_window_handle(rt);
        user.ScreenToClient(window, top_left);
        user.ScreenToClient(window, bottom_right);
        const int x = to_integer(number_argument(rt, 3, 1));
        const int y = to_integer(number_argument(rt, 3, 2));
        // Coordinates are in the current window's client space; the right and bottom edges count
        // as outside.
        inside = x >= top_left.x && x < bottom_right.x && y >= top_left.y && y < bottom_right.y;
    }
    // -1 when inside; 0 when outside or when there is no control.
    give_number(rt, 3, inside ? -1 : 0);
}

void fn_control_set_text(DialogRuntime& rt) {
    const HWND control = control_argument(rt, 1);
    const std::string text = string_of(string_argument(rt, 1, 0));
    drop_strings(rt, 1);
    if (control) {
        const MutedControls muted(rt.dialogs);
        rt.platform.user().SetWindowText(control, text);
    }
    // Always 1.
    give_number(rt, 1, 1);
}

void fn_control_set_check(DialogRuntime& rt) {
    Control* control = current_control(rt, number_argument(rt, 2, 0));
    const std::int16_t v = to_integer(number_argument(rt, 2, 1));
    LRESULT result = 0;
    if (control && control->handle) {
        // Only the low 16 bits go to the button, but the full value is recorded and stored, so the
        // variable holds it without a dialog wait.
        result = send(rt, control->handle, BM_SETCHECK, static_cast<WPARAM>(v & 0xFFFF));
        control->value = v;
        store_control_variable(rt, *control, v);
    }
    // The button's answer, or 0 when there is no control.
    give_number(rt, 2, static_cast<double>(result));
}

}  // namespace kova
