// Tones played on the desktop's audio device through SDL, mixed as the device asks.
#pragma once

#include <memory>

#include "platform/sound/audio_output.h"

namespace platform {

// None when no audio device can be opened.
std::unique_ptr<AudioOutput> open_sdl_audio(const Clock& clock);

}  // namespace platform
