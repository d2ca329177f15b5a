/*
 * Draws with solid fills only: every line, frame and bevel is a set of one-pixel-thick rectangles
 * handed to fill_solid, which makes and deletes a brush for each. Captions go through
 * parse_mnemonic, so the measured width, the drawn text and the found key all use the text without
 * its & marks. draw_push_button combines these pieces into one button.
 */
#include "platform/user/control_drawing.h"

#include <algorithm>

#include "platform/user/window_manager.h"

namespace platform {

void fill_solid(Gdi& gdi, HDC hdc, const RECT& rect, COLORREF color) {
    if (is_empty(rect)) return;
    const HBRUSH brush = gdi.CreateSolidBrush(color);
    gdi.FillRect(hdc, rect, brush);
    gdi.DeleteObject(brush);
}

void frame_solid(Gdi& gdi, HDC hdc, const RECT& r, COLORREF color) {
    fill_solid(gdi, hdc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    fill_solid(gdi, hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    fill_solid(gdi, hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    fill_solid(gdi, hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

void draw_bevel(Gdi& gdi, HDC hdc, const RECT& r, COLORREF light, COLORREF dark, int depth) {
    for (int i = 0; i < depth; ++i) {
        // Light edges stop a pixel short, so the dark bottom and right edges own the corners they
        // share; each further step moves one pixel inwards.
        fill_solid(gdi, hdc, RECT{r.left + i, r.top + i, r.right - i - 1, r.top + i + 1}, light);
        fill_solid(gdi, hdc, RECT{r.left + i, r.top + i, r.left + i + 1, r.bottom - i - 1}, light);
        fill_solid(gdi, hdc, RECT{r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i}, dark);
        fill_solid(gdi, hdc, RECT{r.right - i - 1, r.top + i, r.right - i, r.bottom - i}, dark);
    }
}

void draw_focus_rect(Gdi& gdi, HDC hdc, const RECT& r) {
    auto invert = [&](int x, int y) {
        const COLORREF old = gdi.GetPixel(hdc, x, y);
        // XOR with white inverts the colour, so a second pass restores it; pixels read as
        // CLR_INVALID are left alone.
        if (old != CLR_INVALID) gdi.SetPixel(hdc, x, y, old ^ 0x00FFFFFF);
    };
    for (int x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        invert(x, r.bottom - 1);
    }
    // The sides start at top + 2 and stop before bottom - 1, staying off the rows already inverted
    // by the horizontal pass, since inverting a pixel twice would undo it.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        invert(r.left, y);
        invert(r.right - 1, y);
    }
}

Mnemonic parse_mnemonic(std::string_view caption) {
    // Worked: "Save &As && &Close" gives "Save As & Close" with index 5 underlined; only the first
    // &x counts, and a final & with nothing after it stays a plain &.
    Mnemonic result{{}, std::string::npos};
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && result.underlined == std::string::npos) {
                result.underlined = result.text.size();
            }
        }
        result.text += caption[i];
    }
    return result;
}

POINT caption_extent(Gdi& gdi, HDC hdc, std::string_view caption) {
    const std::string shown = parse_mnemonic(caption).text;
    TEXTMETRIC metrics;
    gdi.GetTextMetrics(hdc, metrics);
    const std::uint32_t extent = gdi.GetTextExtent(hdc, shown);
    // GetTextExtent packs the width in the low word; the height comes from the font's tmHeight
    // instead.
    return POINT{static_cast<int>(extent & 0xFFFF), metrics.tmHeight};
}

void draw_caption(Gdi& gdi, HDC hdc, int x, int y, std::string_view caption) {
    const Mnemonic shown = parse_mnemonic(caption);
    const int old_mode = gdi.SetBkMode(hdc, TRANSPARENT);
    gdi.TextOut(hdc, x, y, shown.text);
    gdi.SetBkMode(hdc, old_mode);
    if (shown.underlined == std::string::npos) return;
    TEXTMETRIC metrics;
    gdi.GetTextMetrics(hdc, metrics);
    const std::string_view text = shown.text;
    // The underline runs between the prefix widths before and after the marked character, one
    // pixel below the baseline, in the text colour.
    const int left =
        x + static_cast<int>(gdi.GetTextExtent(hdc, text.substr(0, shown.underlined)) & 0xFFFF);
    const int right =
        x + static_cast<int>(gdi.GetTextExtent(hdc, text.substr(0, shown.underlined + 1)) & 0xFFFF);
    const int line = y + metrics.tmAscent + 1;
    fill_solid(gdi, hdc, RECT{left, line, right, line + 1}, gdi.GetTextColor(hdc));
}

char mnemonic_key(std::string_view caption) {
    const Mnemonic shown = parse_mnemonic(caption);
    if (shown.underlined == std::string::npos) return 0;
    const char key = shown.text[shown.underlined];
    // Only ASCII lower-case letters are raised; other characters come back unchanged.
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

void draw_push_button(WindowManager& user, HDC hdc, const RECT& rect, std::string_view caption,
                      const PushButtonLook& look) {
    Gdi& gdi = user.gdi();
    const COLORREF frame = user.GetSysColor(COLOR_WINDOWFRAME);
    // The default button's outline is two nested frames, and the face is inset by the same amount.
    const int outline = look.is_default ? 2 : 1;
    for (int i = 0; i < outline; ++i)
        frame_solid(gdi, hdc, RECT{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i},
                    frame);
    const RECT face{rect.left + outline, rect.top + outline, rect.right - outline,
                    rect.bottom - outline};
    fill_solid(gdi, hdc, face, user.GetSysColor(COLOR_BTNFACE));
    const COLORREF shadow = user.GetSysColor(COLOR_BTNSHADOW);
    // Pressed, the face shows only a top-left shadow line and the caption moves one pixel right
    // and down.
    const int shift = look.pressed ? 1 : 0;
    if (look.pressed) {
        fill_solid(gdi, hdc, RECT{face.left, face.top, face.right, face.top + 1}, shadow);
        fill_solid(gdi, hdc, RECT{face.left, face.top, face.left + 1, face.bottom}, shadow);
    } else {
        draw_bevel(gdi, hdc, face, RGB(255, 255, 255), shadow, 2);
    }
    const POINT extent = caption_extent(gdi, hdc, caption);
    const int x = (rect.left + rect.right - extent.x) / 2 + shift;
    const int y = (rect.top + rect.bottom - extent.y) / 2 + shift;
    gdi.SetTextColor(hdc, user.GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    draw_caption(gdi, hdc, x, y, caption);
    if (look.focused) {
        draw_focus_rect(gdi, hdc, RECT{x - 2, y - 1, x + extent.x + 2, y + extent.y + 1});
    }
}

}  // namespace platform
