/*
 * Maps SDL key codes to our virtual keys, and to the control characters that a key press types.
 * Both give 0 for keys they do not cover.
 */
#include "platform/backends/sdl_keys.h"

#include <SDL.h>

namespace platform {

WPARAM virtual_key_of_sdl(std::int32_t key) {
    // SDL letter codes are the lowercase characters, while virtual keys are uppercase: SDLK_c
    // gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WPARAM>('A' + (key - SDLK_a));
    // Digit codes and their virtual keys are the same characters, so they pass through unchanged.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WPARAM>(key);
    // This relies on F1 to F12 being consecutive in both sets: F5 gives VK_F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WPARAM>(VK_F1 + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        // Left and right modifier keys share one virtual key.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        default:
            return 0;
    }
}

std::uint8_t control_character_of_sdl(std::int32_t key, bool control_held) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_ESCAPE:
            return 27;
        default:
            // Ctrl+A gives 1, up to Ctrl+Z giving 26; without Ctrl a letter gives 0, and its
            // character comes from text input.
            if (control_held && key >= SDLK_a && key <= SDLK_z) {
                return static_cast<std::uint8_t>(1 + (key - SDLK_a));
            }
            return 0;
    }
}

}  // namespace platform
