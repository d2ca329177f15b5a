/*
 * Makes desktop mouse cursors for IDC_ ids. Two shapes are drawn from character pictures into 32
 * by 32 colour cursors, and every other id goes to a matching SDL system cursor, or the arrow when
 * none matches. Each call makes a new cursor, or gives null when SDL fails.
 */
#include "platform/backends/sdl_cursors.h"

#include <array>
#include <string_view>

namespace platform {
namespace {

constexpr int kSize = 32;

// 32 rows of 32 pixels: '#' black, '.' white, anything else clear.
using Picture = std::array<std::string_view, 16>;

// An arrow pointing straight up, its tip at the top middle.
constexpr Picture kUpArrow = {
    "       #        ", "      #.#       ", "     #...#      ", "    #.....#     ",
    "   #.......#    ", "  #.........#   ", " #####...#####  ", "     #...#      ",
    "     #...#      ", "     #...#      ", "     #...#      ", "     #...#      ",
    "     #...#      ", "     #...#      ", "     #####      ", "                ",
};

// The outline of an icon, its middle clear.
constexpr Picture kIcon = {
    "################", "#..............#", "#.############.#", "#.#          #.#",
    "#.#          #.#", "#.#          #.#", "#.#          #.#", "#.#          #.#",
    "#.#          #.#", "#.#          #.#", "#.#          #.#", "#.#          #.#",
    "#.#          #.#", "#.############.#", "#..............#", "################",
};

// Each picture pixel becomes two by two screen pixels.
SDL_Cursor* drawn_cursor(const Picture& picture, int hot_x, int hot_y) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // The pitch counts bytes per row, so dividing by 4 gives it in 32-bit pixels; row y then
    // starts at y * stride even when SDL pads its rows.
    const int stride = surface->pitch / 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Halving both coordinates maps the 32 by 32 cursor onto the 16 by 16 picture: screen
            // columns 14 and 15 of a row both read picture column 7.
            const char ch =
                picture[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)];
            // In ARGB8888 these are opaque black, opaque white and fully clear.
            pixels[y * stride + x] = ch == '#' ? 0xFF000000u : ch == '.' ? 0xFFFFFFFFu : 0u;
        }
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hot_x, hot_y);
    // The surface is freed whether or not the cursor was made; a failed cursor is returned as
    // null.
    SDL_FreeSurface(surface);
    return cursor;
}

SDL_SystemCursor system_cursor_of(HCURSOR cursor) {
    switch (cursor) {
        case IDC_IBEAM:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case IDC_WAIT:
            return SDL_SYSTEM_CURSOR_WAIT;
        case IDC_CROSS:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case IDC_SIZE:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case IDC_SIZENWSE:
            return SDL_SYSTEM_CURSOR_SIZENWSE;
        case IDC_SIZENESW:
            return SDL_SYSTEM_CURSOR_SIZENESW;
        case IDC_SIZEWE:
            return SDL_SYSTEM_CURSOR_SIZEWE;
        case IDC_SIZENS:
            return SDL_SYSTEM_CURSOR_SIZENS;
        default:
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

SDL_Cursor* create_cursor(HCURSOR cursor) {
    // The hot spot sits on the arrow's tip: picture column 7 of row 0 covers screen columns 14 and
    // 15.
    if (cursor == IDC_UPARROW) return drawn_cursor(kUpArrow, 15, 0);
    if (cursor == IDC_ICON) return drawn_cursor(kIcon, 15, 15);
    return SDL_CreateSystemCursor(system_cursor_of(cursor));
}

}  // namespace platform
