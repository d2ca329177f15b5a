/*
 * Holds the text clipboard between one open and its close: every call but OpenClipboard fails with
 * 0 while it is closed. Text goes to the backend's desktop clipboard with ANSI-UTF-8 conversion
 * or, when there is none, into a private zero-terminated copy.
 */
#include "platform/user/clipboard.h"

#include "platform/kernel/text_encoding.h"

namespace platform {

BOOL Clipboard::OpenClipboard(HWND owner) {
    // owner_ is tested for presence, so even a null owner opens the clipboard, and a second open
    // fails until CloseClipboard.
    if (owner_) return 0;
    owner_ = owner;
    return 1;
}

BOOL Clipboard::CloseClipboard() {
    if (!owner_) return 0;
    owner_.reset();
    return 1;
}

BOOL Clipboard::EmptyClipboard() {
    if (!owner_) return 0;
    own_text_.reset();
    backend_.set_clipboard_text("");
    return 1;
}

BOOL Clipboard::SetClipboardData(UINT format, std::string_view text) {
    if (!owner_ || format != CF_TEXT) return 0;
    const std::string_view until_zero = text.substr(0, text.find('\0'));
    if (backend_.has_clipboard()) {
        backend_.set_clipboard_text(ansi_to_utf8(until_zero));
    } else {
        own_text_ = std::string(until_zero);
        own_text_->push_back('\0');
    }
    return 1;
}

std::optional<std::string> Clipboard::GetClipboardData(UINT format) const {
    if (!owner_ || format != CF_TEXT) return std::nullopt;
    if (!backend_.has_clipboard()) return own_text_;
    const std::string utf8 = backend_.clipboard_text();
    if (utf8.empty()) return std::nullopt;
    std::string block = utf8_to_ansi(utf8);
    block.push_back('\0');
    return block;
}

}  // namespace platform
