/*
 * Reads a RIFF WAVE file into memory and walks its chunks. It accepts only uncompressed mono
 * 16-bit PCM and returns the rate and samples of the first data chunk after a format chunk. A
 * second helper estimates a square wave's frequency from its rising zero crossings.
 */
#include "tests/support/wav_reader.h"

#include <fstream>
#include <iterator>

namespace kova::testing {
namespace {

// Assembles size bytes little-endian, starting from the highest address: the bytes 0x44 0xAC give
// 0xAC44.
std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::optional<Wav> read_wav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wav wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The size is compared against what remains, so a chunk claiming more bytes than the file
        // holds rejects the file instead of reading past its end.
        if (size > bytes.size() - body) return std::nullopt;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            if (little(bytes, body, 2) != 1 || little(bytes, body + 2, 2) != 1 ||
                little(bytes, body + 14, 2) != 16) {
                return std::nullopt;
            }
            wav.rate = static_cast<int>(little(bytes, body + 4, 4));
        } else if (bytes.compare(at, 4, "data") == 0 && wav.rate != 0) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(little(bytes, body + i, 2)));
            return wav;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double square_wave_frequency(const std::vector<std::int16_t>& samples, std::size_t from,
                             std::size_t to, int rate) {
    std::size_t first = 0;
    std::size_t last = 0;
    int edges = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0) {
            if (edges == 0) first = i;
            last = i;
            ++edges;
        }
    }
    if (edges < 2) return 0;
    // Counts whole periods between the first and last rising edge. For example, 5 edges spanning
    // 400 samples at 8000 Hz give 4 × 8000 / 400 = 80 Hz.
    return (edges - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

}  // namespace kova::testing
