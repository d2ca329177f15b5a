// The samples of a 16-bit mono WAV file, for checking what kova recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kova::testing {

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// None when the file is not a 16-bit mono PCM WAV file.
std::optional<Wav> read_wav(const std::string& path);

// The frequency of a square wave from its rising edges between two samples.
double square_wave_frequency(const std::vector<std::int16_t>& samples, std::size_t from,
                             std::size_t to, int rate);

}  // namespace kova::testing
