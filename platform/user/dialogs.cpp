// Dialogs: built from templates, modal in nested message loops that serve every window,
// or modeless; message boxes.
#include <algorithm>

#include "platform/user/window_manager.h"

namespace platform {

int WindowManager::modal_loop(HWND dialog, HWND owner, BOOL owner_was_disabled) {
    MSG msg;
    for (;;) {
        const Window* self = find(dialog);
        if (!self || self->dialog_result) break;
        if (!GetMessage(msg)) {
            // Leave the quit for the outer loop.
            quit_code_ = msg.wParam;
            break;
        }
        DispatchMessage(msg);
    }
    const Window* self = find(dialog);
    const int result = self && self->dialog_result ? *self->dialog_result : -1;
    // The owner's own procedure may have enabled it already: then there is nothing to do.
    if (owner && !owner_was_disabled && !IsWindowEnabled(owner)) EnableWindow(owner, 1);
    if (self) DestroyWindow(dialog);
    if (owner && find(owner) && !owner_was_disabled) SetActiveWindow(owner);
    return result;
}

void WindowManager::register_dialog_template(std::string_view name, DialogTemplate dialog) {
    templates_.insert_or_assign(std::string(name), std::move(dialog));
}

POINT WindowManager::dialog_base_units() {
    const HDC hdc = GetDC(HWND{});
    TEXTMETRIC metrics;
    gdi_.GetTextMetrics(hdc, metrics);
    ReleaseDC(HWND{}, hdc);
    return POINT{std::max(1, metrics.tmAveCharWidth), std::max(1, metrics.tmHeight)};
}

HWND WindowManager::build_dialog(const DialogTemplate* layout, std::string_view name, HWND owner,
                                 DialogProcedure proc, bool modal) {
    const HBRUSH background = system_brush(COLOR_WINDOW);
    // Placed before the window exists: dialog units come from the system font.
    const POINT base = layout ? dialog_base_units() : POINT{};
    auto across = [&](int units) { return units * base.x / 4; };
    auto down = [&](int units) { return units * base.y / 8; };
    auto [dialog, window] = create_window(HWND{}, owner);
    window.class_name = "#32770";
    window.modal = modal;
    window.dialog_proc = std::move(proc);
    window.dialog_keys = DialogKeys::All;
    window.background = background;
    if (!layout) {
        // A dialog without a template of its own: an empty frame named after it.
        window.text = name;
        window.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        window.rect = default_rect(window.style, owner);
        window.restored = window.rect;
        return dialog;
    }
    window.text = layout->caption;
    window.style = (layout->style & ~WS_VISIBLE) | WS_POPUP;
    const RECT insets = client_insets(window);
    const POINT origin = owner ? client_origin_on_screen(owner) : POINT{};
    window.rect.left = origin.x + across(layout->x);
    window.rect.top = origin.y + down(layout->y);
    window.rect.right = window.rect.left + across(layout->cx) + insets.left + insets.right;
    window.rect.bottom = window.rect.top + down(layout->cy) + insets.top + insets.bottom;
    window.restored = window.rect;
    // The controls' procedures may register templates.
    const std::vector<DialogItem> items = layout->items;
    for (const DialogItem& item : items) {
        CreateWindow(item.class_name, item.text, item.style | WS_CHILD | WS_VISIBLE, across(item.x),
                     down(item.y), across(item.cx), down(item.cy), dialog, item.id);
    }
    return dialog;
}

const DialogTemplate* WindowManager::find_template(std::string_view name) const {
    auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : &found->second;
}

int WindowManager::DialogBox(std::string_view template_name, HWND owner, DLGPROC proc) {
    const DialogTemplate* layout = find_template(template_name);
    const bool has_template = layout != nullptr;
    // The dialog is gone before DialogBox returns: its procedure can stay here.
    const HWND dialog =
        build_dialog(layout, template_name, owner, DialogProcedure(DialogProcedure(), &proc), true);
    const BOOL owner_was_disabled = owner ? EnableWindow(owner, 0) : 1;
    SendMessage(dialog, WM_INITDIALOG, 0, 0);
    if (has_template && find(dialog) && !find(dialog)->dialog_result) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (GetParent(focus_) != dialog) move_focus(dialog, false);
    }
    return modal_loop(dialog, owner, owner_was_disabled);
}

HWND WindowManager::CreateDialog(std::string_view template_name, HWND owner, DLGPROC proc) {
    const HWND dialog = build_dialog(find_template(template_name), template_name, owner,
                                     std::make_shared<const DLGPROC>(std::move(proc)), false);
    SendMessage(dialog, WM_INITDIALOG, 0, 0);
    if (!find(dialog)) return HWND{};
    ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

BOOL WindowManager::EndDialog(HWND dialog, int result) {
    Window* window = find(dialog);
    if (!window) return 0;
    if (!window->modal) {
        // A modeless dialog ends at once: no loop waits for its result.
        DestroyWindow(dialog);
        return 1;
    }
    window->dialog_result = result;
    return 1;
}

int WindowManager::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                              UINT type) {
    if (backend_.unwatched()) return answer_message_box(text, caption, type);
    return run_message_box(owner, text, caption, type);
}

}  // namespace platform
