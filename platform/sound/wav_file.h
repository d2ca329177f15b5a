// RIFF WAVE files of 16-bit mono samples at 44,100 Hz.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

bool write_wav(const std::string& path, std::span<const std::int16_t> samples);

}  // namespace platform
