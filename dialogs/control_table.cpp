/*
 * Looks up controls in DialogState's per-window tables, stores values into the numeric variables
 * that buttons and lists name, and keeps edit controls bound to string variables. bind_edit copies
 * the variable's text into the edit, records an EditBinding and switches on the read and written
 * hooks through update_binding_hooks. While a variable is bound, reads of it come from the edit's
 * text through read_bound, and stores into it are copied to the edit through bound_written.
 * unbind_edit, which destroy_control also calls, removes the record, turns the hooks off when none
 * remain and writes the edit's final text back into the variable.
 */
#include "dialogs/control_table.h"

#include <algorithm>
#include <cmath>

#include "core/code_block.h"
#include "dialogs/dialog_runtime.h"
#include "expressions/expression_code.h"
#include "expressions/variable_block.h"

namespace kova {

using namespace platform;

Control* control_in(DialogRuntime& rt, int window, int index) {
    if (window < 0 || window >= kOutputWindows || index < 0 || index >= kControlSlots) {
        return nullptr;
    }
    return &rt.dialogs.controls[static_cast<std::size_t>(window)][static_cast<std::size_t>(index)];
}

// NaN and infinite values are rejected before the cast to int; 3.9 selects control 3.
Control* current_control(DialogRuntime& rt, double index) {
    if (!std::isfinite(index) || index < 0 || index >= kControlSlots) return nullptr;
    return control_in(rt, current_output_window(rt), static_cast<int>(index));
}

HWND control_window(DialogRuntime& rt, double index) {
    const Control* control = current_control(rt, index);
    return control ? control->handle : HWND{};
}

// Stores only when the code at binding is ELEMENT_VARIABLE followed by a numeric type byte; the
// 16-bit word after those two bytes goes to store_number.
void store_control_variable(DialogRuntime& rt, const Control& control, double value) {
    // Only an expression that begins with a simple numeric variable names one.
    const CodeBlock& code = rt.program.Code;
    const std::uint32_t at = control.binding;
    if (code.byte(at) != ELEMENT_VARIABLE) return;
    const std::uint8_t type = code.byte(at + 1);
    if (type < TYPE_INTEGER || type > TYPE_DOUBLE) return;
    store_number(rt, type, code.word(at + 2), value);
}

std::string window_text(DialogRuntime& rt, HWND hwnd) {
    return hwnd ? rt.platform.user().GetWindowText(hwnd) : std::string();
}

const EditBinding* binding_of(const DialogRuntime& rt, std::uint16_t descriptor) {
    for (const EditBinding& binding : rt.dialogs.edit_bindings) {
        if (binding.descriptor == descriptor) return &binding;
    }
    return nullptr;
}

namespace {

std::string variable_text(DialogRuntime& rt, std::uint16_t descriptor) {
    if (!variable_bytes_exist(rt, descriptor, 4)) return {};
    const StringDescriptor string = load_descriptor(rt, descriptor);
    const auto bytes = PoolString(rt, string.id, string.length);
    return std::string(bytes.begin(), bytes.end());
}

void write_variable(DialogRuntime& rt, std::uint16_t descriptor, std::string_view text) {
    const MutedControls muted(rt.dialogs);
    store_string(rt, descriptor,
                 std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Returns false when the variable is not bound, so the caller keeps its own value. Otherwise text
// is the edit's window text, or empty when the control has no window.
bool read_bound(ExpressionRuntime& expressions, std::uint16_t descriptor, StringTemporary& text) {
    auto& rt = static_cast<DialogRuntime&>(expressions);
    const EditBinding* binding = binding_of(rt, descriptor);
    if (!binding) return false;
    const Control* control = control_in(rt, binding->window, binding->index);
    text = MakeTemporary(std::span<const std::uint8_t>());
    if (control && control->handle) {
        const std::string held = window_text(rt, control->handle);
        text = MakeTemporary(
            std::span(reinterpret_cast<const std::uint8_t*>(held.data()), held.size()));
    }
    return true;
}

// A store into a bound variable (LET, INPUT, READ, MID$...) shows in its edit.
void bound_written(ExpressionRuntime& expressions, std::uint16_t descriptor) {
    auto& rt = static_cast<DialogRuntime&>(expressions);
    const EditBinding* binding = binding_of(rt, descriptor);
    if (!binding) return;
    const Control* control = control_in(rt, binding->window, binding->index);
    if (!control || !control->handle) return;
    const MutedControls muted(rt.dialogs);
    rt.platform.user().SetWindowText(control->handle, variable_text(rt, descriptor));
}

}  // namespace

void bind_edit(DialogRuntime& rt, int window, int index, std::uint16_t descriptor) {
    Control* control = control_in(rt, window, index);
    if (!control || !control->handle || !variable_bytes_exist(rt, descriptor, 4)) return;
    // A variable bound to an older edit follows the new one.
    if (const EditBinding* old = binding_of(rt, descriptor)) {
        // unbind_edit first writes the old edit's text into the variable, so the new edit then
        // shows that text.
        if (Control* previous = control_in(rt, old->window, old->index)) unbind_edit(rt, *previous);
    }
    const MutedControls muted(rt.dialogs);
    rt.platform.user().SetWindowText(control->handle, variable_text(rt, descriptor));
    control->binding = descriptor;
    control->bound = true;
    rt.dialogs.edit_bindings.push_back(EditBinding{descriptor, window, index});
    update_binding_hooks(rt);
}

// The record must match both the descriptor and this exact table slot; bindings of other slots are
// left alone.
void unbind_edit(DialogRuntime& rt, Control& control) {
    if (control.kind != KIND_EDIT || !control.bound) return;
    control.bound = false;
    auto& bindings = rt.dialogs.edit_bindings;
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const EditBinding& b) {
        return b.descriptor == control.binding && &control == control_in(rt, b.window, b.index);
    });
    if (found == bindings.end()) return;
    // The record is erased and the hooks are updated before the write back, so binding_of no
    // longer finds this variable while its text is stored.
    bindings.erase(found);
    update_binding_hooks(rt);
    write_variable(rt, control.binding, window_text(rt, control.handle));
}

// Kind, colour and binding stay in the table, so make can reuse the slot.
void destroy_control(DialogRuntime& rt, Control& control) {
    const MutedControls muted(rt.dialogs);
    unbind_edit(rt, control);
    if (control.handle) rt.platform.user().DestroyWindow(control.handle);
    control.handle = HWND{};
    control.value = 0;
}

void destroy_window_controls(DialogRuntime& rt, int window) {
    if (window < 0 || window >= kOutputWindows) return;
    for (Control& control : rt.dialogs.controls[static_cast<std::size_t>(window)]) {
        destroy_control(rt, control);
    }
}

// Both hooks are null while no edit is bound, so ordinary string loads and stores skip the binding
// lookup.
void update_binding_hooks(DialogRuntime& rt) {
    const bool bound = !rt.dialogs.edit_bindings.empty();
    rt.string_bindings.read = bound ? read_bound : nullptr;
    rt.string_bindings.written = bound ? bound_written : nullptr;
}

}  // namespace kova
