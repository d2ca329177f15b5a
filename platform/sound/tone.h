// Square-wave tones on the program's clock, and their mixing into 16-bit samples.
#pragma once

#include <cstdint>
#include <span>

#include "platform/kernel/clock.h"

namespace platform {

inline constexpr int kSampleRate = 44100;

// A sounding stretch of one voice; silence is simply no tone.
struct Tone {
    Milliseconds start = 0;
    Milliseconds length = 0;
    double frequency = 0;
    int volume = 128;  // 0 to 255
    Milliseconds end() const { return start + length; }
};

// The first sample at or after a time on the program's clock.
constexpr std::uint64_t sample_at(Milliseconds time) {
    return (time * kSampleRate + 999) / 1000;
}

// Mixes the tones into `out`, whose first element is sample `first` of the clock;
// up to four voices together never clip.
void mix_tones(std::span<const Tone> tones, std::uint64_t first, std::span<std::int16_t> out);

}  // namespace platform
