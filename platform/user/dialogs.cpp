// Modal dialogs and message boxes: nested message loops that serve every window.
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
    if (owner && !owner_was_disabled) EnableWindow(owner, 1);
    if (self) DestroyWindow(dialog);
    if (owner && find(owner) && !owner_was_disabled) SetActiveWindow(owner);
    return result;
}

int WindowManager::DialogBox(std::string_view template_name, HWND owner, DLGPROC proc) {
    Window window;
    window.class_name = "#32770";
    window.text = std::string(template_name);
    window.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    window.owner = owner;
    window.modal = true;
    window.dialog_proc = std::move(proc);
    window.rect = default_rect(window.style, owner);
    window.restored = window.rect;
    const HWND dialog = create_window(std::move(window));
    const BOOL owner_was_disabled = owner ? EnableWindow(owner, 0) : 1;
    SendMessage(dialog, WM_INITDIALOG, 0, 0);
    return modal_loop(dialog, owner, owner_was_disabled);
}

BOOL WindowManager::EndDialog(HWND dialog, int result) {
    Window* window = find(dialog);
    if (!window || !window->modal) return 0;
    window->dialog_result = result;
    return 1;
}

int WindowManager::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                              UINT type) {
    if (auto answer = backend_.answer_message_box(text, caption, type)) return *answer;
    return run_message_box(owner, text, caption, type);
}

}  // namespace platform
