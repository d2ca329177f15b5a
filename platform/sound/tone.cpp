/*
 * Adds the square wave of each tone into a window of samples that may start anywhere on the clock.
 */
#include "platform/sound/tone.h"

#include <algorithm>
#include <cmath>

namespace platform {

void mix_tones(std::span<const Tone> tones, std::uint64_t first, std::span<std::int16_t> out) {
    // Each voice peaks at 32767 / 4, about 8192, so four voices at volume 255 sum to at most
    // 32767.
    constexpr double kVoiceAmplitude = 32767.0 / 4;
    const std::uint64_t last = first + out.size();
    for (const Tone& tone : tones) {
        const std::uint64_t begin = std::max(first, sample_at(tone.start));
        const std::uint64_t end = std::min(last, sample_at(tone.end()));
        const double amplitude = kVoiceAmplitude * std::clamp(tone.volume, 0, 255) / 255.0;
        const std::uint64_t origin = sample_at(tone.start);
        for (std::uint64_t s = begin; s < end; ++s) {
            // Half of each period high, half low, counted from the tone's own start.
            const double phase = std::fmod((s - origin) * tone.frequency / kSampleRate, 1.0);
            const double value = phase < 0.5 ? amplitude : -amplitude;
            auto& sample = out[s - first];
            sample = static_cast<std::int16_t>(std::clamp(sample + value, -32768.0, 32767.0));
        }
    }
}

}  // namespace platform
