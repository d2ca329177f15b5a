// Item texts of menus: "&" marks the mnemonic letter, "&&" shows one ampersand.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace platform {

struct MenuLabel {
    std::string shown;  // the text without its markers
    int mnemonic = -1;  // the index in `shown` of the underlined letter, -1 for none
};

MenuLabel menu_label(std::string_view text);
// The mnemonic letter in upper case, 0 for none.
char menu_mnemonic(std::string_view text);
// The text as a person names it: no markers, no outer blanks, upper case.
std::string menu_text_key(std::string_view text);
// Draws the label at (x, y) in the DC's text colour, its mnemonic underlined.
void draw_menu_label(Gdi& gdi, HDC hdc, int x, int y, const MenuLabel& label);

}  // namespace platform
