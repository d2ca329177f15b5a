/*
 * Turns menu item texts into what is shown: it strips the "&" markers and records the first
 * mnemonic position. From that it derives the upper-case mnemonic letter and a comparison key, and
 * draws labels with the mnemonic underlined. menu_label is the single parser the other three
 * functions build on.
 */
#include "platform/user/menu_text.h"

#include <cctype>

namespace platform {

// An "&" before any character is dropped and the next character is kept, so "&&" leaves one "&"
// and sets no mnemonic. A final lone "&" is kept. Only the first marker counts: "Save &As &&
// &Quit" shows "Save As & Quit" with mnemonic 5.
MenuLabel menu_label(std::string_view text) {
    MenuLabel label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && label.mnemonic < 0) {
                label.mnemonic = static_cast<int>(label.shown.size());
            }
        }
        label.shown += text[i];
    }
    return label;
}

// For example, "E&xit" gives 'X'.
char menu_mnemonic(std::string_view text) {
    const MenuLabel label = menu_label(text);
    if (label.mnemonic < 0) return 0;
    return static_cast<char>(std::toupper(
        static_cast<unsigned char>(label.shown[static_cast<std::size_t>(label.mnemonic)])));
}

// Only spaces are trimmed, so an all-blank text gives the empty key.
std::string menu_text_key(std::string_view text) {
    const std::string shown = menu_label(text).shown;
    const auto first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = shown.find_last_not_of(' ');
    std::string key = shown.substr(first, last - first + 1);
    for (char& ch : key)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return key;
}

// The underline sits two pixels above the bottom of the letter's text height. It runs the letter's
// width, starting where the text before it ends, in the DC's current text colour.
void draw_menu_label(Gdi& gdi, HDC hdc, int x, int y, const MenuLabel& label) {
    gdi.TextOut(hdc, x, y, label.shown);
    if (label.mnemonic < 0) return;
    const std::string_view shown = label.shown;
    const auto mnemonic = static_cast<std::size_t>(label.mnemonic);
    const std::uint32_t before = gdi.GetTextExtent(hdc, shown.substr(0, mnemonic));
    const std::uint32_t letter = gdi.GetTextExtent(hdc, shown.substr(mnemonic, 1));
    const int left = x + static_cast<int>(before & 0xFFFF);
    const int base = y + static_cast<int>(letter >> 16) - 2;
    const HPEN pen = gdi.CreatePen(PS_SOLID, 1, gdi.GetTextColor(hdc));
    const HGDIOBJ old = gdi.SelectObject(hdc, pen);
    gdi.MoveTo(hdc, left, base);
    gdi.LineTo(hdc, left + static_cast<int>(letter & 0xFFFF), base);
    gdi.SelectObject(hdc, old);
    gdi.DeleteObject(pen);
}

}  // namespace platform
