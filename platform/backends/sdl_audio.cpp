/*
 * Plays tones through one mono 16-bit SDL device whose callback mixes the queued tones on SDL's
 * audio thread. play and silence_from change the queue from the program's side under the same
 * mutex. next_sample_ counts device samples from the clock moment taken at open, which ties the
 * program's millisecond times to the samples. Instances come only from open_sdl_audio.
 */
#include "platform/backends/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

class SdlAudioOutput final : public AudioOutput {
  public:
    explicit SdlAudioOutput(const Clock& clock) : clock_(clock) {}
    ~SdlAudioOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = &SdlAudioOutput::fill;
        wanted.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) return false;
        // Sample 0 of the device is this moment of the program's clock.
        next_sample_ = sample_at(clock_.now());
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void play(const Tone& tone) override {
        std::lock_guard lock(mutex_);
        tones_.push_back(tone);
    }

    // A tone ending after `time` is cut to end there, and one starting later gets length 0. For
    // example, start 100 with length 50 and time 120 gives length 20.
    void silence_from(Milliseconds time) override {
        std::lock_guard lock(mutex_);
        for (Tone& tone : tones_) {
            if (tone.end() > time) tone.length = time > tone.start ? time - tone.start : 0;
        }
    }

  private:
    // The byte count is halved because each mono sample is two bytes.
    static void fill(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioOutput*>(self)->mix(std::span(reinterpret_cast<std::int16_t*>(stream),
                                                          static_cast<std::size_t>(bytes) / 2));
    }

    // The buffer is zeroed before mix_tones adds into it. Tones that ended before this buffer are
    // dropped, and the counter then advances by the buffer's length.
    void mix(std::span<std::int16_t> out) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        std::lock_guard lock(mutex_);
        std::erase_if(tones_, [&](const Tone& t) { return sample_at(t.end()) <= next_sample_; });
        mix_tones(tones_, next_sample_, out);
        next_sample_ += out.size();
    }

    const Clock& clock_;
    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    std::vector<Tone> tones_;
    std::uint64_t next_sample_ = 0;
};

}  // namespace

// Returns null when SDL's audio cannot start or no device opens; the half-made output is
// destroyed.
std::unique_ptr<AudioOutput> open_sdl_audio(const Clock& clock) {
    auto output = std::make_unique<SdlAudioOutput>(clock);
    if (!output->open()) return nullptr;
    return output;
}

}  // namespace platform
