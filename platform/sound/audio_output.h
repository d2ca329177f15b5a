// Where tones sound while the program runs: the desktop's audio device.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/sound/tone.h"

namespace platform {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Sounds a tone at its time on the program's clock.
    virtual void play(const Tone& tone) = 0;
    // Cuts every tone short at this time.
    virtual void silence_from(Milliseconds time) = 0;
};

}  // namespace platform
