// Desktop key codes to the virtual keys and typed characters of our messages.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// 0 for a key without a virtual key of its own.
WPARAM virtual_key_of_sdl(std::int32_t sdl_keycode);
// The control character a key types (Enter 13, Backspace 8, Tab 9, Escape 27, Ctrl+letter),
// which desktop text input does not deliver; 0 for none.
std::uint8_t control_character_of_sdl(std::int32_t sdl_keycode, bool control_held);

}  // namespace platform
