/*
 * Draws and hit-tests a vertical scroll bar from a strip rectangle and a ScrollRange, and keeps no
 * state of its own. Callers get the strip from scroll_bar_strip, paint it with draw_scroll_bar,
 * turn a click into an SB_ request with scroll_bar_request, and apply that request with
 * scrolled_position. Drawing and hit-testing both place the arrows and thumb through arrow_height
 * and thumb_of, so a click is judged against the same thumb that was drawn.
 */
#include "platform/user/scroll_bar.h"

#include <algorithm>

#include "platform/user/control_drawing.h"
#include "platform/user/control_messages.h"

namespace platform {
namespace {

// Arrow buttons are as tall as the strip is wide, but shrink to half the strip's height when the
// strip is too short for two.
int arrow_height(const RECT& strip) {
    return std::min(strip.right - strip.left, (strip.bottom - strip.top) / 2);
}

// The thumb is as tall as an arrow, or as the track when that is shorter. It slides over the
// remaining travel in proportion to position/last. Example: a strip 17 wide and 117 tall gives
// arrows of 17, a track of 83 and a travel of 66; position 5 of last 10 puts the thumb 33 below
// the upper arrow.
RECT thumb_of(const RECT& strip, const ScrollRange& range) {
    const int arrow = arrow_height(strip);
    const int track = strip.bottom - strip.top - 2 * arrow;
    const int size = std::min(arrow, track);
    const int travel = track - size;
    const int top =
        strip.top + arrow +
        (range.last > 0 ? travel * std::clamp(range.position, 0, range.last) / range.last : 0);
    return RECT{strip.left, top, strip.right, top + size};
}

// A raised box with a four-row triangle centred in it; each row widens by one pixel on each side,
// and up puts the one-pixel point at the top.
void draw_arrow_button(WindowManager& user, HDC hdc, const RECT& box, bool up) {
    Gdi& gdi = user.gdi();
    fill_solid(gdi, hdc, box, user.GetSysColor(COLOR_BTNFACE));
    frame_solid(gdi, hdc, box, user.GetSysColor(COLOR_WINDOWFRAME));
    draw_bevel(gdi, hdc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
               RGB(255, 255, 255), user.GetSysColor(COLOR_BTNSHADOW), 1);
    const int centre = (box.left + box.right) / 2;
    const int middle = (box.top + box.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? middle - 2 + row : middle + 1 - row;
        fill_solid(gdi, hdc, RECT{centre - row, y, centre + row + 1, y + 1},
                   user.GetSysColor(COLOR_BTNTEXT));
    }
}

}  // namespace

// The strip is one system scroll width wide at the right edge, and never starts left of the client
// area.
RECT scroll_bar_strip(const WindowManager& user, const RECT& client) {
    const int width = user.GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max(client.left, client.right - width), client.top, client.right,
                client.bottom};
}

void draw_scroll_bar(WindowManager& user, HDC hdc, const RECT& strip, const ScrollRange& range) {
    Gdi& gdi = user.gdi();
    fill_solid(gdi, hdc, strip, user.GetSysColor(COLOR_SCROLLBAR));
    frame_solid(gdi, hdc, strip, user.GetSysColor(COLOR_WINDOWFRAME));
    const int arrow = arrow_height(strip);
    draw_arrow_button(user, hdc, RECT{strip.left, strip.top, strip.right, strip.top + arrow}, true);
    draw_arrow_button(user, hdc, RECT{strip.left, strip.bottom - arrow, strip.right, strip.bottom},
                      false);
    // No thumb is drawn when last is 0 or less, that is, when nothing scrolls.
    if (range.last <= 0) return;
    const RECT thumb = thumb_of(strip, range);
    fill_solid(gdi, hdc, thumb, user.GetSysColor(COLOR_BTNFACE));
    frame_solid(gdi, hdc, thumb, user.GetSysColor(COLOR_WINDOWFRAME));
}

WPARAM scroll_bar_request(const RECT& strip, POINT point, const ScrollRange& range) {
    const int arrow = arrow_height(strip);
    if (point.y < strip.top + arrow) return SB_LINEUP;
    if (point.y >= strip.bottom - arrow) return SB_LINEDOWN;
    // A click above the thumb pages up; any other point between the arrows, the thumb included,
    // pages down.
    return point.y < thumb_of(strip, range).top ? SB_PAGEUP : SB_PAGEDOWN;
}

// Lines move the position by one and pages by page, at least 1. The result is clamped, a negative
// last clamps to 0, and unknown requests still clamp the position.
int scrolled_position(WPARAM request, const ScrollRange& range) {
    int position = range.position;
    switch (request) {
        case SB_LINEUP:
            --position;
            break;
        case SB_LINEDOWN:
            ++position;
            break;
        case SB_PAGEUP:
            position -= std::max(range.page, 1);
            break;
        case SB_PAGEDOWN:
            position += std::max(range.page, 1);
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = range.last;
            break;
        default:
            break;
    }
    return std::clamp(position, 0, std::max(range.last, 0));
}

}  // namespace platform
