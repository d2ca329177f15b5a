/*
 * Pure string helpers for the open dialog that touch no dialog state. split_file_spec cuts at the
 * last ':' or '\'. take_extension_from_spec may replace the default extension.
 * append_default_extension adds that extension to a name with no dot.
 */
#include "dialogs/open_dialog_names.h"

namespace kova {

SplitFileSpec split_file_spec(std::string_view name) {
    const auto split = name.find_last_of(":\\");
    if (split == std::string_view::npos) return {{}, std::string(name)};
    return {std::string(name.substr(0, split + 1)), std::string(name.substr(split + 1))};
}

void take_extension_from_spec(std::string_view pattern, std::string& extension) {
    const auto dot = pattern.find('.');
    if (dot == std::string_view::npos) return;
    const std::string_view from_dot = pattern.substr(dot);
    if (from_dot.find_first_of("*?") == std::string_view::npos) extension = from_dot;
}

std::string append_default_extension(std::string name, std::string_view extension) {
    if (name.find('.') == std::string::npos) name += extension;
    return name;
}

}  // namespace kova
