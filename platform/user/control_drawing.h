// The drawing the controls and the message box share, in the Windows 3.0 look: flat
// fills, bevels, the dotted focus rectangle and captions whose & marks the underlined key.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace platform {

class WindowManager;

void fill_solid(Gdi& gdi, HDC hdc, const RECT& rect, COLORREF color);
// A one-pixel outline just inside `rect`.
void frame_solid(Gdi& gdi, HDC hdc, const RECT& rect, COLORREF color);
// Light on the top and left edges, dark on the bottom and right, `depth` pixels deep.
void draw_bevel(Gdi& gdi, HDC hdc, const RECT& rect, COLORREF light, COLORREF dark, int depth);
// Every other pixel of the outline, drawn so that drawing it twice takes it away.
void draw_focus_rect(Gdi& gdi, HDC hdc, const RECT& rect);

// A caption with its & marks: "&&" is an ampersand, "&x" underlines x.
struct Mnemonic {
    std::string text;        // what is shown
    std::size_t underlined;  // index of the underlined character, npos for none
};
Mnemonic parse_mnemonic(std::string_view caption);
// Width and height of the shown caption in the DC's font.
POINT caption_extent(Gdi& gdi, HDC hdc, std::string_view caption);
// Draws the caption with its top-left at (x, y) in the DC's text colour, transparently.
void draw_caption(Gdi& gdi, HDC hdc, int x, int y, std::string_view caption);
// The key a caption's & mark names, upper case; 0 for none.
char mnemonic_key(std::string_view caption);

// A push button: black outline (two pixels for the default button), raised face or
// pressed, the caption centred, grey when disabled.
struct PushButtonLook {
    bool pressed = false;
    bool focused = false;
    bool is_default = false;
    bool enabled = true;
};
void draw_push_button(WindowManager& user, HDC hdc, const RECT& rect, std::string_view caption,
                      const PushButtonLook& look);

}  // namespace platform
