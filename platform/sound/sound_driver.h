// The sound device: four voices, each with a queue of notes, accents and tones that
// play on the program's clock from StartSound on. Without an audio output it is silent
// with the same timing; a recording keeps every tone for a WAV file.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/tone.h"

namespace platform {

inline constexpr int kVoices = 4;

// Results of the sound calls.
inline constexpr int S_SERDVNA = -1;  // device not open, or open already
inline constexpr int S_SERQFUL = -4;
inline constexpr int S_SERBDNT = -5;  // note
inline constexpr int S_SERDLN = -6;   // length
inline constexpr int S_SERDCC = -7;   // dots
inline constexpr int S_SERDTP = -8;   // tempo
inline constexpr int S_SERDVL = -9;   // volume
inline constexpr int S_SERDMD = -10;  // mode
inline constexpr int S_SERDPT = -12;  // pitch
inline constexpr int S_SERDFQ = -13;  // frequency
inline constexpr int S_SERDDR = -14;  // duration
inline constexpr int S_SERDSR = -3;   // size change while playing
inline constexpr int S_SERDVS = -15;  // voice

inline constexpr int S_NORMAL = 0;
inline constexpr int S_LEGATO = 1;
inline constexpr int S_STACCATO = 2;

class SoundDriver {
  public:
    // Opens the audio output when first needed; it may give none: silent.
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>()>;
    SoundDriver(Clock& clock, OutputOpener open_output);
    // Writes the recording, if one was asked for.
    ~SoundDriver();
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;

    // Keeps every tone from now on for a WAV file written at the end.
    void record_to(std::string path) { recording_ = std::move(path); }
    bool write_recording() const;

    int OpenSound();  // the number of voices
    int CloseSound();
    int StartSound();
    int StopSound();
    int SetVoiceQueueSize(int voice, int bytes);
    int SetVoiceNote(int voice, int value, int length, int dots);
    int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch);
    // Frequency in hertz × 65536; duration in clock ticks of 1/18.2 s.
    int SetVoiceSound(int voice, std::uint32_t frequency, int duration);
    int CountVoiceNotes(int voice);
    // State 0: holds the caller until every queue has played.
    int WaitSoundState(int state);
    // The default beep, whether or not the device is open.
    void MessageBeep(unsigned type);

    // The tones sounded so far.
    const std::vector<Tone>& recorded() const { return recorded_; }

  private:
    struct Entry {
        enum class Kind { Note, Accent, Sound } kind = Kind::Note;
        int note = 0;  // 0: a rest
        int length = 4;
        int dots = 0;
        int tempo = 120;
        int volume = 128;
        int mode = S_NORMAL;
        int pitch = 0;
        double frequency = 0;  // of a tone
        double ms = 0;
    };
    struct Scheduled {
        double end = 0;
        bool note = false;
    };
    struct Voice {
        std::size_t capacity = 32;  // entries of 6 bytes
        std::deque<Entry> pending;
        std::vector<Scheduled> scheduled;
        double busy_until = 0;
        int tempo = 120;
        int volume = 128;
        int mode = S_NORMAL;
        int pitch = 0;
    };

    int check_voice(int voice) const;
    int queue(int voice, const Entry& entry);
    void schedule(Voice& voice, const Entry& entry);
    void drop_finished();
    void sound(const Tone& tone);
    void silence();
    bool still_playing() const;

    Clock& clock_;
    OutputOpener open_output_;
    std::unique_ptr<AudioOutput> output_;
    std::optional<std::string> recording_;
    std::vector<Tone> recorded_;
    std::array<Voice, kVoices> voices_;
    bool open_ = false;
    bool playing_ = false;
};

}  // namespace platform
