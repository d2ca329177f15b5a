// The clipboard, text only: the desktop's when the backend has one (converted between
// Windows-1252 and UTF-8 at its edge), else kova's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/backend.h"
#include "platform/types.h"

namespace platform {

inline constexpr UINT CF_TEXT = 1;

class Clipboard {
  public:
    explicit Clipboard(Backend& backend) : backend_(backend) {}

    BOOL OpenClipboard(HWND owner);
    BOOL CloseClipboard();
    BOOL EmptyClipboard();
    // The clipboard keeps the text with a terminating zero.
    BOOL SetClipboardData(UINT format, std::string_view text);
    // The text block: the text and its terminating zero; none when there is no text.
    std::optional<std::string> GetClipboardData(UINT format) const;

  private:
    Backend& backend_;
    std::optional<HWND> owner_;
    std::optional<std::string> own_text_;
};

}  // namespace platform
