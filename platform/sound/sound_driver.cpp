/*
 * Queues each voice's notes, accents and tones, and once StartSound has run turns them into timed
 * Tone values on the program's clock. Every call first passes check_voice, then queue, which
 * either holds the entry in the voice's pending deque or hands it to schedule. schedule places the
 * entry at the voice's busy_until and passes any sounding part to sound, which forwards it to the
 * lazily opened output and to the recording. The stored end times let drop_finished,
 * CountVoiceNotes and WaitSoundState follow progress without a timer, and silence cuts everything
 * back to the clock's current time.
 */
#include "platform/sound/sound_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sound/wav_file.h"

namespace platform {
namespace {

// Bytes per queue entry: SetVoiceQueueSize(v, 192) gives 192 / 6 = 32 entries, the default
// capacity.
constexpr int kEntryBytes = 6;
// Clock ticks per second for SetVoiceSound: 18 ticks become 18000 / 18.2, about 989 ms.
constexpr double kTicksPerSecond = 18.2;

// True only for powers of two from 1 to 64: 8 & 7 is 0, while 6 & 5 is 4.
bool is_length(int length) {
    return length >= 1 && length <= 64 && (length & (length - 1)) == 0;
}

// The fraction of a note's time that sounds; the remainder stays silent. Modes other than legato
// and staccato get 7/8, so a 500 ms quarter sounds for 437.5 ms.
double sounding_part(int mode) {
    switch (mode) {
        case S_LEGATO:
            return 1.0;
        case S_STACCATO:
            return 0.75;
        default:
            return 0.875;
    }
}

}  // namespace

SoundDriver::SoundDriver(Clock& clock, OutputOpener open_output)
    : clock_(clock), open_output_(std::move(open_output)) {}

SoundDriver::~SoundDriver() {
    write_recording();
}

bool SoundDriver::write_recording() const {
    // Without a path nothing is written; an empty recording gives zero samples and so a
    // header-only file.
    if (!recording_) return false;
    Milliseconds end = 0;
    for (const Tone& tone : recorded_)
        end = std::max(end, tone.end());
    std::vector<std::int16_t> samples(sample_at(end));
    mix_tones(recorded_, 0, samples);
    return write_wav(*recording_, samples);
}

void SoundDriver::sound(const Tone& tone) {
    // A zero duration, such as SetVoiceSound(v, f, 0) gives, produces no tone.
    if (tone.length == 0) return;
    if (open_output_) {
        output_ = open_output_();
        // The opener runs only once, even when it yields no output, so a missing device stays
        // silent without retries.
        open_output_ = nullptr;
    }
    if (output_) output_->play(tone);
    if (recording_) recorded_.push_back(tone);
}

void SoundDriver::silence() {
    const Milliseconds now = clock_.now();
    if (output_) output_->silence_from(now);
    for (Tone& tone : recorded_) {
        // Recorded tones are cut at now; those not yet begun drop to length 0 and add no samples.
        if (tone.end() > now) tone.length = now > tone.start ? now - tone.start : 0;
    }
    for (Voice& voice : voices_) {
        voice.pending.clear();
        voice.scheduled.clear();
        // Later entries start from now rather than from the old end of the queue, and with
        // playing_ false they wait in pending until StartSound.
        voice.busy_until = static_cast<double>(now);
    }
    playing_ = false;
}

int SoundDriver::OpenSound() {
    if (open_) return S_SERDVNA;
    open_ = true;
    // Reopening resets every voice to capacity 32 and the default accent.
    voices_ = {};
    return kVoices;
}

int SoundDriver::CloseSound() {
    if (open_) silence();
    open_ = false;
    return 0;
}

int SoundDriver::StartSound() {
    if (!open_) return S_SERDVNA;
    playing_ = true;
    // Pending entries are scheduled in order, each starting at its voice's busy_until, so they
    // play back to back.
    for (Voice& voice : voices_) {
        while (!voice.pending.empty()) {
            schedule(voice, voice.pending.front());
            voice.pending.pop_front();
        }
    }
    return 0;
}

int SoundDriver::StopSound() {
    if (!open_) return S_SERDVNA;
    silence();
    return 0;
}

int SoundDriver::check_voice(int voice) const {
    if (!open_) return S_SERDVNA;
    // Voices are numbered 1 to kVoices; a result of 0 means accepted, so callers return any
    // nonzero result at once.
    if (voice < 1 || voice > kVoices) return S_SERDVS;
    return 0;
}

void SoundDriver::drop_finished() {
    const auto now = static_cast<double>(clock_.now());
    for (Voice& voice : voices_) {
        // An entry stays counted until the clock passes its end, and that count is what
        // CountVoiceNotes and the queue capacity see.
        std::erase_if(voice.scheduled, [now](const Scheduled& s) { return s.end <= now; });
    }
}

bool SoundDriver::still_playing() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const Voice& voice) { return !voice.scheduled.empty(); });
}

int SoundDriver::SetVoiceQueueSize(int voice, int bytes) {
    if (const int refused = check_voice(voice)) return refused;
    drop_finished();
    // Only started entries block a resize; pending ones do not.
    if (still_playing()) return S_SERDSR;
    // bytes is taken as 16 bits and divided down with integer division: 100 bytes give 16 entries.
    voices_[voice - 1].capacity = static_cast<std::uint16_t>(bytes) / kEntryBytes;
    return 0;
}

int SoundDriver::queue(int voice, const Entry& entry) {
    drop_finished();
    Voice& v = voices_[voice - 1];
    // Accents take a slot too; with capacity 0 every entry is refused.
    if (v.pending.size() + v.scheduled.size() >= v.capacity) return S_SERQFUL;
    if (playing_)
        schedule(v, entry);
    else
        v.pending.push_back(entry);
    return 0;
}

void SoundDriver::schedule(Voice& voice, const Entry& entry) {
    // An idle voice whose busy_until lies in the past starts at the current time.
    const double start = std::max(voice.busy_until, static_cast<double>(clock_.now()));
    double length = 0;
    double frequency = 0;
    double part = 1.0;
    switch (entry.kind) {
        case Entry::Kind::Accent:
            voice.tempo = entry.tempo;
            voice.volume = entry.volume;
            voice.mode = entry.mode;
            voice.pitch = entry.pitch;
            break;
        case Entry::Kind::Note: {
            // A whole note is four quarters; each dot adds half of what the last one added.
            const double whole = 4 * 60000.0 / voice.tempo;
            // At tempo 120 a whole note is 2000 ms; length 4 with one dot gives 500 × 1.5 = 750
            // ms.
            length = whole / entry.length * (2 - std::ldexp(1.0, -entry.dots));
            if (entry.note != 0)
                frequency = 440 * std::exp2((entry.note + voice.pitch - 46) / 12.0);
            part = sounding_part(voice.mode);
            break;
        }
        case Entry::Kind::Sound:
            length = entry.ms;
            frequency = entry.frequency;
            break;
    }
    // The voice is busy for the whole length even when only part of it sounds; an accent adds no
    // time, and its entry ends at once.
    voice.busy_until = start + length;
    voice.scheduled.push_back({voice.busy_until, entry.kind != Entry::Kind::Accent});
    if (frequency > 0) {
        const auto begin = static_cast<Milliseconds>(std::llround(start));
        const auto end = static_cast<Milliseconds>(std::llround(start + length * part));
        sound(Tone{begin, end - begin, frequency, voice.volume});
    }
}

int SoundDriver::SetVoiceNote(int voice, int value, int length, int dots) {
    if (const int refused = check_voice(voice)) return refused;
    if (value < 0 || value > 84) return S_SERBDNT;
    if (!is_length(length)) return S_SERDLN;
    if (dots < 0) return S_SERDCC;
    Entry entry;
    entry.note = value;
    entry.length = length;
    entry.dots = dots;
    return queue(voice, entry);
}

int SoundDriver::SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) {
    if (const int refused = check_voice(voice)) return refused;
    if (tempo < 32 || tempo > 255) return S_SERDTP;
    if (volume < 0 || volume > 255) return S_SERDVL;
    if (mode < S_NORMAL || mode > S_STACCATO) return S_SERDMD;
    if (pitch < 0 || pitch > 83) return S_SERDPT;
    Entry entry;
    entry.kind = Entry::Kind::Accent;
    entry.tempo = tempo;
    entry.volume = volume;
    entry.mode = mode;
    entry.pitch = pitch;
    return queue(voice, entry);
}

int SoundDriver::SetVoiceSound(int voice, std::uint32_t frequency, int duration) {
    if (const int refused = check_voice(voice)) return refused;
    // The frequency is 16.16 fixed point: 440 Hz arrives as 28835840.
    const double hertz = frequency / 65536.0;
    if (hertz < 37 || hertz > 32767) return S_SERDFQ;
    if (duration < 0) return S_SERDDR;
    Entry entry;
    entry.kind = Entry::Kind::Sound;
    entry.frequency = hertz;
    entry.ms = duration * 1000 / kTicksPerSecond;
    return queue(voice, entry);
}

int SoundDriver::CountVoiceNotes(int voice) {
    if (const int refused = check_voice(voice)) return refused;
    drop_finished();
    const Voice& v = voices_[voice - 1];
    // Rests and tones count as notes; accents do not.
    const auto is_note = [](const Entry& e) { return e.kind != Entry::Kind::Accent; };
    return static_cast<int>(std::count_if(v.pending.begin(), v.pending.end(), is_note) +
                            std::count_if(v.scheduled.begin(), v.scheduled.end(),
                                          [](const Scheduled& s) { return s.note; }));
}

int SoundDriver::WaitSoundState(int state) {
    if (!open_ || state != 0) return S_SERDVNA;
    // Queued but never started: waiting would never end.
    for (const Voice& voice : voices_) {
        if (!voice.pending.empty()) return S_SERDVNA;
    }
    double end = 0;
    for (const Voice& voice : voices_) {
        for (const Scheduled& s : voice.scheduled)
            end = std::max(end, s.end);
    }
    // Rounded up so the wait reaches the last end; with nothing scheduled it is 0, and no wait
    // happens.
    const auto until = static_cast<Milliseconds>(std::ceil(end));
    const Milliseconds now = clock_.now();
    if (until > now) {
        // A virtual clock jumps ahead instead of sleeping.
        if (clock_.is_virtual())
            clock_.advance_to(until);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(until - now));
    }
    drop_finished();
    return 0;
}

void SoundDriver::MessageBeep(unsigned) {
    constexpr Milliseconds kBeepLength = 250;
    // Bypasses the voices: a fixed 250 ms, 800 Hz tone at full volume, with the type ignored.
    sound(Tone{clock_.now(), kBeepLength, 800, 255});
}

}  // namespace platform
