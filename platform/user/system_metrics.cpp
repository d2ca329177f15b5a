/*
 * Answers system metric and system colour queries from fixed values. Only the screen size comes
 * from the caller. Unknown metrics give 0, and colour indices outside the table give 0, which is
 * black.
 */
#include "platform/user/system_metrics.h"

#include <array>

namespace platform {
namespace {

// system_color indexes straight into this array, so the entries must stay in COLOR_ order from 0;
// any slot not listed is zero.
constexpr std::array<COLORREF, COLOR_ENDCOLORS + 1> kSystemColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 232),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlighted text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
};

}  // namespace

int system_metric(int index, POINT screen) {
    switch (index) {
        case SM_CXSCREEN:
            return screen.x;
        case SM_CYSCREEN:
            return screen.y;
        case SM_CXFULLSCREEN:
            return screen.x;
        case SM_CYFULLSCREEN:
            // The full-screen height leaves room for one caption: a screen 480 high gives 460.
            return screen.y - system_metric(SM_CYCAPTION, screen);
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return 17;
        case SM_CYCAPTION:
            return 20;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
            return 18;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_CXMIN:
            return 100;
        case SM_CYMIN:
            return 28;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        default:
            return 0;
    }
}

COLORREF system_color(int index) {
    // An index equal to COLOR_ENDCOLORS is still in range, since the array holds COLOR_ENDCOLORS +
    // 1 entries.
    if (index < 0 || index > COLOR_ENDCOLORS) return 0;
    return kSystemColors[static_cast<std::size_t>(index)];
}

}  // namespace platform
