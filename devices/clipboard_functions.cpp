// The clipboard functions: text only, the clipboard opened for the main window.
#include "devices/device_runtime.h"
#include "devices/handlers.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

using platform::CF_TEXT;

// Opens the clipboard for the call and closes it after.
template <typename Use>
auto with_clipboard(DeviceRuntime& rt, Use use) {
    // The clipboard stays open only while use runs; its result is returned after the clipboard is
    // closed.
    platform::Clipboard& clipboard = rt.platform.clipboard();
    clipboard.OpenClipboard(rt.host.MainWindow);
    auto result = use(clipboard);
    clipboard.CloseClipboard();
    return result;
}

}  // namespace

void fn_clipboard_text(DeviceRuntime& rt) {
    const auto block = with_clipboard(rt, [](auto& c) { return c.GetClipboardData(CF_TEXT); });
    const std::string_view text =
        block ? std::string_view(*block).substr(0, block->find('\0')) : std::string_view{};
    give_string(rt, MakeTemporary(text));
}

void fn_set_clipboard(DeviceRuntime& rt) {
    StringTemporary& text = string_argument(rt, 1, 0);
    const auto bytes = text.bytes();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool done = with_clipboard(rt, [&](auto& c) {
        c.EmptyClipboard();
        // The clipboard is emptied first, so empty text counts as success and leaves the clipboard
        // empty.
        return view.empty() || c.SetClipboardData(CF_TEXT, view) != 0;
    });
    drop_strings(rt, 1);
    give_number(rt, 0, done ? -1 : 0);
}

void fn_clipboard_size(DeviceRuntime& rt) {
    const auto block = with_clipboard(rt, [](auto& c) { return c.GetClipboardData(CF_TEXT); });
    // Counts the whole block, including any bytes after a NUL that fn_clipboard_text cuts off.
    give_number(rt, 0, block ? static_cast<double>(block->size()) : 0);
}

}  // namespace kova
