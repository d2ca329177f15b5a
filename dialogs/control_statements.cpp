// Making controls by kind in the current output window, and destroying them.
#include <string>

#include "core/code_block.h"
#include "core/commands.h"
#include "dialogs/control_table.h"
#include "dialogs/dialog_runtime.h"
#include "dialogs/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"

namespace kova {

using namespace platform;

namespace {

// Only the static and frame controls use this, joined with an SS_ style; the other kinds pass one
// of the whole style words below to CreateWindow unchanged.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
// make_edit indexes these three by the statement's style byte 0, 1 or 2; any larger byte gives the
// single-line word.
constexpr std::uint32_t kEditSingleLine = 0x50810020;
constexpr std::uint32_t kEditMultiLine = 0x50810004;
constexpr std::uint32_t kEditScrolled = 0x50B100C4;
constexpr std::uint32_t kListInOrder = 0x50A10081;
constexpr std::uint32_t kListSorted = 0x50A10083;
constexpr std::uint32_t kComboInOrder = 0x50A10082;
constexpr std::uint32_t kComboSorted = 0x50010102;
constexpr std::uint32_t kPushButton = 0x50010000;
constexpr std::uint32_t kCheckBox = 0x50010003;
constexpr std::uint32_t kRadioButton = 0x50010004;
constexpr std::uint32_t kGroupBox = 0x50010007;

// The first expression: its numbers from the lowest slot, and the caption if any.
struct FirstOperand {
    // Stays -1 when the first number is negative, 99 or more, or not a number, so control_in gives
    // null and no control is made.
    int index = -1;
    int x = 0;
    int y = 0;
    int a = 0;  // columns or width
    int b = 0;  // rows or height
    int c = 0;  // the frame's shape
    std::string caption;
};

// Evaluates the statement's first operand and reads its numbers with number_argument, where
// numbers is how many the kind has. Slots at or past that count read as 0, so with numbers 3
// (buttons and statics) a, b and c stay 0. Slot 0 is read directly because every caller passes at
// least 3.
FirstOperand read_first(DialogRuntime& rt, std::uint16_t numbers, bool captioned) {
    evaluate_operand(rt);
    FirstOperand first;
    auto number = [&](std::uint16_t slot) {
        return slot < numbers ? to_integer(number_argument(rt, numbers, slot)) : 0;
    };
    const double index = number_argument(rt, numbers, 0);
    // The index is truncated toward zero, so 4.9 picks slot 4; a NaN fails both tests and gives
    // -1.
    first.index = index >= 0 && index < kControlSlots ? static_cast<int>(index) : -1;
    first.x = number(1);
    first.y = number(2);
    first.a = number(3);
    first.b = number(4);
    first.c = number(5);
    // The one string the operand leaves is copied into caption before drop_strings removes it from
    // the string stack.
    if (captioned) {
        const auto text = string_argument(rt, 1, 0).bytes();
        first.caption.assign(text.begin(), text.end());
        drop_strings(rt, 1);
    }
    return first;
}

struct Shape {
    std::string_view class_name;
    std::uint32_t style = 0;
    int width = 0;
    int height = 0;
};

// The expression at the ProgramCounter names the control's variable: kept and evaluated.
std::uint16_t variable_expression(DialogRuntime& rt) {
    // The offset is taken before evaluating, so it is the expression's first byte;
    // store_control_variable later reads the code there to find the variable.
    const auto at = static_cast<std::uint16_t>(rt.loop.ProgramCounter);
    evaluate_operand(rt);
    return at;
}

// The items: the string array element the expression names and the ones after it, up
// to the first without a string or the end of the VariableBlock.
void add_items(DialogRuntime& rt, HWND control, UINT add) {
    // The operand is evaluated even when no control was made, so the variable operand after it is
    // still read from the right place.
    evaluate_operand(rt);
    std::uint32_t element = rt.evaluator.LastStringVariable;
    ReleaseTemporaries(rt, rt.evaluator.StringStack.top_index());
    if (!control) return;
    WindowManager& user = rt.platform.user();
    // The test keeps a whole 4-byte descriptor inside the block. With element 100 and a block of
    // 112 bytes, elements 100, 104 and 108 are added and the loop ends at 112.
    for (; element + 4 <= rt.program.VariableBlock.size(); element += 4) {
        const StringDescriptor item = load_descriptor(rt, static_cast<std::uint16_t>(element));
        const auto text = PoolString(rt, item.id, item.length);
        // An id of 0, or a pool string shorter than the descriptor's length, ends the list; that
        // element is not added.
        if (item.id == 0 || text.size() != item.length) break;
        user.SendTextMessage(
            control, add, 0, 0,
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    }
}

// The text's extent in the main window's default font: height << 16 | width.
std::uint32_t text_extent(DialogRuntime& rt, std::string_view text) {
    WindowManager& user = rt.platform.user();
    const HDC hdc = user.GetDC(rt.host.MainWindow);
    // make_static splits the result: an extent of 0x00100040 gives a width of 64 and a height of
    // 16 pixels.
    const std::uint32_t extent = user.gdi().GetTextExtent(hdc, text);
    user.ReleaseDC(rt.host.MainWindow, hdc);
    return extent;
}

// Shapes 1, 2 and 3 fill the frame, and 5 and 6 outline it in gray or white; 0, 4 and every other
// value give the black outline.
std::uint32_t frame_style(int shape) {
    switch (shape) {
        case 1:
            return SS_BLACKRECT;
        case 2:
            return SS_GRAYRECT;
        case 3:
            return SS_WHITERECT;
        case 5:
            return SS_GRAYFRAME;
        case 6:
            return SS_WHITEFRAME;
        default:
            return SS_BLACKFRAME;
    }
}

// Every make_ function uses this class. make replaces the table entry, and window() then tells the
// caller which output window was used, as make_edit needs for bind_edit; window_ stays 0 when make
// gives null.
class ControlMaker {
  public:
    ControlMaker(DialogRuntime& rt, char kind) : rt_(rt), kind_(kind) {}

    // Replaces the control at the index; none for an index outside the table or a
    // window that is not open.
    Control* make(const FirstOperand& first, const Shape& shape) {
        const int window = current_output_window(rt_);
        Control* control = control_in(rt_, window, first.index);
        const HWND parent = output_window_handle(rt_, window);
        if (!control || !parent) return nullptr;
        // The old control in the slot is unbound and its window destroyed first; destroy_control
        // leaves kind and colour, which are overwritten next.
        destroy_control(rt_, *control);
        WindowManager& user = rt_.platform.user();
        if (window == 0) user.set_dialog_keys(parent, DialogKeys::TabOnly);
        control->kind = kind_;
        control->color = rt_.screen.ColorByte;
        control->value = 0;
        control->bound = false;
        control->handle = user.CreateWindow(shape.class_name, first.caption, shape.style, first.x,
                                            first.y, shape.width, shape.height, parent,
                                            static_cast<int>(FIRST_CONTROL_ID) + first.index);
        window_ = window;
        return control;
    }
    int window() const { return window_; }

  private:
    DialogRuntime& rt_;
    char kind_;
    int window_ = 0;
};

void focus(DialogRuntime& rt, const Control* control) {
    if (control && control->handle) rt.platform.user().SetFocus(control->handle);
}

void make_edit(DialogRuntime& rt, std::uint8_t style) {
    const FirstOperand first = read_first(rt, 5, false);
    const TextScreenState& cell = rt.screen;
    // Pixel units take a and b as they are. Otherwise the width is a plus one columns, and the
    // height is b rows plus 8 pixels: with cells of 8 by 16, a 20 and b 1 give 168 by 24.
    const int width = rt.loop.PixelUnits ? first.a : cell.SystemCellWidth * (first.a + 1);
    const int height = rt.loop.PixelUnits ? first.b : cell.SystemCellHeight * first.b + 8;
    const std::uint32_t styles[] = {kEditSingleLine, kEditMultiLine, kEditScrolled};
    ControlMaker maker(rt, KIND_EDIT);
    Control* control = maker.make(first, {"Edit", styles[style <= 2 ? style : 0], width, height});
    // The variable to bind: the string variable the expression names last.
    evaluate_operand(rt);
    const std::uint16_t descriptor = rt.evaluator.LastStringVariable;
    ReleaseTemporaries(rt, rt.evaluator.StringStack.top_index());
    if (!control) return;
    bind_edit(rt, maker.window(), first.index, descriptor);
    focus(rt, control);
}

void make_list(DialogRuntime& rt, char kind, std::uint8_t order) {
    const FirstOperand first = read_first(rt, 5, false);
    // Lists and combos always size in cells, whatever PixelUnits says, plus 2 and 4 pixels: 10
    // columns of 8 give 82.
    const int width = rt.screen.SystemCellWidth * first.a + 2;
    const int height = rt.screen.SystemCellHeight * first.b + 4;
    const bool list = kind == KIND_LIST;
    const std::uint32_t style = list ? (order == 1 ? kListInOrder : kListSorted)
                                     : (order == 1 ? kComboInOrder : kComboSorted);
    ControlMaker maker(rt, kind);
    Control* control = maker.make(first, {list ? "ListBox" : "ComboBox", style, width, height});
    // The operand order is fixed: first operand, item array, then variable expression. add_items
    // consumes its operand even with a null handle.
    add_items(rt, control ? control->handle : HWND{}, list ? LB_ADDSTRING : CB_ADDSTRING);
    const std::uint16_t binding = variable_expression(rt);
    if (!control) return;
    control->binding = binding;
    focus(rt, control);
}

void make_button(DialogRuntime& rt, char kind) {
    const FirstOperand first = read_first(rt, 3, true);
    // The button is five cells wider than its caption and two cells high: a caption of OK with
    // cells of 8 by 16 gives 56 by 32.
    const int width = (static_cast<int>(first.caption.size()) + 5) * rt.screen.SystemCellWidth;
    const int height = 2 * rt.screen.SystemCellHeight;
    const std::uint32_t style =
        kind == KIND_BUTTON ? kPushButton : (kind == KIND_CHECK ? kCheckBox : kRadioButton);
    ControlMaker maker(rt, kind);
    Control* control = maker.make(first, {"Button", style, width, height});
    const std::uint16_t binding = variable_expression(rt);
    // number_result is the value the variable expression just gave. A nonzero variable starts a
    // check box or radio button checked, with value 1; push buttons skip this step.
    const double initial = kind == KIND_BUTTON ? 0 : number_result(rt);
    if (!control) return;
    control->binding = binding;
    if (initial != 0) {
        rt.platform.user().SendMessage(control->handle, BM_SETCHECK, 1, 0);
        control->value = 1;
    }
    focus(rt, control);
}

void make_static(DialogRuntime& rt, std::uint8_t font) {
    const FirstOperand first = read_first(rt, 3, true);
    // The control is sized by the caption's extent in the main window's default font; a nonzero
    // font byte then sets the stock OEM fixed font on the control.
    const std::uint32_t extent = text_extent(rt, first.caption);
    ControlMaker maker(rt, KIND_STATIC);
    Control* control =
        maker.make(first, {"Static", kChild | SS_LEFT, static_cast<int>(extent & 0xFFFF),
                           static_cast<int>(extent >> 16)});
    if (control && control->handle && font != 0) {
        const HGDIOBJ oem = rt.platform.gdi().GetStockObject(OEM_FIXED_FONT);
        rt.platform.user().SendMessage(control->handle, WM_SETFONT, oem.value, 0);
    }
}

void make_frame(DialogRuntime& rt) {
    // Six numbers: a and b are the pixel width and height, and c is the shape that frame_style
    // maps to an SS_ style; no caption is read.
    const FirstOperand first = read_first(rt, 6, false);
    ControlMaker maker(rt, KIND_FRAME);
    maker.make(first, {"static", kChild | frame_style(first.c), first.a, first.b});
}

void make_group(DialogRuntime& rt) {
    const FirstOperand first = read_first(rt, 5, true);
    ControlMaker maker(rt, KIND_GROUP);
    maker.make(first, {"BUTTON", kGroupBox, first.a, first.b});
}

}  // namespace

// One byte is skipped and the kind byte is read. Kinds E, L, G, C and S then read one more byte
// before their operands; B, X and j read none.
void op_control(DialogRuntime& rt) {
    // Held for the whole statement, so the notifications raised while controls are destroyed and
    // created are not taken as user input.
    const MutedControls muted(rt.dialogs);
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    ++loop.ProgramCounter;
    const std::uint8_t kind = code.byte(loop.ProgramCounter++);
    switch (kind) {
        case 'E':
            make_edit(rt, code.byte(loop.ProgramCounter++));
            break;
        case 'L':
            make_list(rt, KIND_LIST, code.byte(loop.ProgramCounter++));
            break;
        case 'G':
            make_list(rt, KIND_COMBO, code.byte(loop.ProgramCounter++));
            break;
        case 'B':
            make_button(rt, KIND_BUTTON);
            break;
        case 'C':
            make_button(rt, code.byte(loop.ProgramCounter++) != 0 ? KIND_CHECK : KIND_RADIO);
            break;
        case 'S':
            make_static(rt, code.byte(loop.ProgramCounter++));
            break;
        case 'X':
            make_frame(rt);
            break;
        case 'j':
            make_group(rt);
            break;
        default:
            // Operands of an unknown kind cannot be told apart: on to the next statement.
            loop.ProgramCounter = loop.NextStatementOffset;
            break;
    }
}

// Clears EventSource, then destroys controls in the current output window. A result of 0 closes
// slots 0 to 39; any other result takes each value from slot 1 to the top of the value stack as an
// index, so values 3 and 7.5 destroy slots 3 and 7, and out-of-range values are skipped.
void op_control_close(DialogRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    rt.dialogs.EventSource = 0;
    const int window = current_output_window(rt);
    const ValueStack& values = rt.evaluator.ValueStack;
    if (number_result(rt) == 0) {
        for (int index = 0; index <= kCopiedControls; ++index)
            destroy_control(rt, *control_in(rt, window, index));
        return;
    }
    for (std::uint16_t slot = 1; slot <= values.top_index(); ++slot) {
        const double index = values.at(slot);
        if (index >= 0 && index < kControlSlots) {
            destroy_control(rt, *control_in(rt, window, static_cast<int>(index)));
        }
    }
}

}  // namespace kova
