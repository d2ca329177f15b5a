/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it
 * with one call.
 */
#include "platform/sound/wav_file.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/sound/tone.h"

namespace platform {
namespace {

// Little-endian, low byte first, as the RIFF format stores numbers.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

bool write_wav(const std::string& path, std::span<const std::int16_t> samples) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the data.
    put32(out, 36 + data_size);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    // Byte rate and block alignment follow from 2 bytes per mono sample: 88200 bytes a second.
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_size);
    for (std::int16_t sample : samples)
        put16(out, static_cast<std::uint16_t>(sample));

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    // False when the file can't be opened or not every byte is written; the deleter closes the
    // file in either case.
    return file && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}

}  // namespace platform
