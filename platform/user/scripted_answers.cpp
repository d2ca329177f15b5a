// Message boxes and dialogs of a run nobody watches: each box is logged as one line and
// answered from the script, with its default button when no answer stands first or the
// answer names a button the box does not have.
#include <charconv>

#include "platform/user/window_manager.h"

namespace platform {
namespace {

bool has_button(UINT type, int id) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return id == IDOK || id == IDCANCEL;
        case MB_ABORTRETRYIGNORE:
            return id == IDABORT || id == IDRETRY || id == IDIGNORE;
        case MB_YESNOCANCEL:
            return id == IDYES || id == IDNO || id == IDCANCEL;
        case MB_YESNO:
            return id == IDYES || id == IDNO;
        case MB_RETRYCANCEL:
            return id == IDRETRY || id == IDCANCEL;
        default:
            return id == IDOK;
    }
}

// The button an answer presses: its id, or OK and Cancel by name; none for a dialog's step.
std::optional<int> button_of(std::string_view answer) {
    if (equal_ignoring_case(answer, "ok")) return IDOK;
    if (equal_ignoring_case(answer, "cancel")) return IDCANCEL;
    int id = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), id);
    if (error == std::errc() && end == answer.data() + answer.size()) return id;
    return std::nullopt;
}

}  // namespace

int WindowManager::answer_message_box(std::string_view text, std::string_view caption, UINT type) {
    log_line("MessageBox [" + std::string(caption) + "]: " + std::string(text));
    const ScriptStep* next = next_step(false);
    if (!next || next->kind != ScriptStep::Kind::Answer) return default_button(type);
    const std::string answer = next->text;
    script_.pop_front();
    const std::optional<int> button = button_of(answer);
    if (button && has_button(type, *button)) return *button;
    log_line("MessageBox: answer " + answer + " does not fit");
    return default_button(type);
}

std::optional<std::string> WindowManager::answer_dialog() {
    if (!backend_.unwatched()) return std::nullopt;
    const ScriptStep* next = next_step(false);
    if (!next) return std::string();
    if (next->kind != ScriptStep::Kind::Answer) return std::nullopt;
    std::string answer = next->text;
    script_.pop_front();
    return answer;
}

}  // namespace platform
