// The sound device on a virtual clock: note timing, results, queues and the recording.
#include "platform/sound/sound_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "tests/support/temp_folder.h"
#include "tests/support/wav_reader.h"

namespace platform {
namespace {

// The clock is virtual: time moves only when the test advances it or a call waits on it. Every
// tone is recorded, to be written later to tones.wav.
class SoundDriverTest : public ::testing::Test {
  protected:
    // Members are declared folder_, clock_, sound_, so clock_ exists before sound_ takes a
    // reference to it and outlives sound_.
    SoundDriverTest() : clock_(make_virtual_clock()), sound_(*clock_, nullptr) {
        sound_.record_to(folder_ / "tones.wav");
    }

    kova::testing::TempFolder folder_;
    std::unique_ptr<Clock> clock_;
    SoundDriver sound_;
};

// The accent and the note given, then the tone expected and the time until the next note starts.
struct NoteCase {
    const char* name;
    int tempo, mode, pitch;  // the accent
    int note, length, dots;
    double frequency;
    Milliseconds sounding, whole;  // the tone, and the time the note takes
};

void PrintTo(const NoteCase& c, std::ostream* out) {
    *out << c.name;
}

class NoteTiming : public SoundDriverTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteTiming, LengthsTempoModeAndPitch) {
    const NoteCase& c = GetParam();
    // A successful open returns kVoices.
    ASSERT_EQ(sound_.OpenSound(), kVoices);
    // The arguments are tempo, volume 200, mode and pitch; the test checks that the volume reaches
    // the tone.
    ASSERT_EQ(sound_.SetVoiceAccent(1, c.tempo, 200, c.mode, c.pitch), 0);
    ASSERT_EQ(sound_.SetVoiceNote(1, c.note, c.length, c.dots), 0);
    ASSERT_EQ(sound_.SetVoiceNote(1, 46, 64, 0), 0);  // marks where the note ended
    ASSERT_EQ(sound_.StartSound(), 0);
    const auto& tones = sound_.recorded();
    // A rest records no tone, so only the marker note appears.
    ASSERT_EQ(tones.size(), c.note == 0 ? 1u : 2u);
    if (c.note != 0) {
        EXPECT_EQ(tones[0].start, 0u);
        EXPECT_EQ(tones[0].length, c.sounding);
        EXPECT_NEAR(tones[0].frequency, c.frequency, 0.01);
        EXPECT_EQ(tones[0].volume, 200);
    }
    // The marker starts when the tested note's time has run out.
    EXPECT_EQ(tones.back().start, c.whole);
}

// At 120 a quarter takes 60000/120 = 500 ms. Normal sounds 7/8 of it, 437.5 rounded to 438; a
// whole note is 2000 and 1750. Dots add 250, then 125. Legato sounds the whole time; staccato at
// 60 sounds 3/4 of 1000. Note 46 is 440 Hz, and 12 notes or a pitch of 12 double it. A 64th at 255
// is 60000/255/16, about 14.7, giving 15.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteTiming,
    ::testing::Values(
        // A quarter at 120 a minute takes 500 ms and sounds for 7/8 of it.
        NoteCase{"quarter", 120, S_NORMAL, 0, 46, 4, 0, 440.0, 438, 500},
        NoteCase{"whole_is_four_beats", 120, S_NORMAL, 0, 46, 1, 0, 440.0, 1750, 2000},
        NoteCase{"one_dot_adds_half", 120, S_LEGATO, 0, 46, 4, 1, 440.0, 750, 750},
        NoteCase{"two_dots_add_three_quarters", 120, S_LEGATO, 0, 46, 4, 2, 440.0, 875, 875},
        NoteCase{"staccato", 60, S_STACCATO, 0, 46, 4, 0, 440.0, 750, 1000},
        NoteCase{"octave_up", 120, S_LEGATO, 0, 58, 8, 0, 880.0, 250, 250},
        NoteCase{"pitch_raises_the_note", 120, S_LEGATO, 12, 46, 8, 0, 880.0, 250, 250},
        NoteCase{"lowest_note", 255, S_LEGATO, 0, 1, 64, 0, 440.0 * std::exp2(-45 / 12.0), 15, 15},
        NoteCase{"rest_is_silent", 120, S_NORMAL, 0, 0, 2, 0, 0, 0, 1000}));

// A call made on an open driver and the value it must return.
struct ResultCase {
    const char* name;
    std::function<int(SoundDriver&)> call;
    int result;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundResults : public SoundDriverTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(SoundResults, RefusesWhatIsOutOfRange) {
    ASSERT_EQ(sound_.OpenSound(), kVoices);
    EXPECT_EQ(GetParam().call(sound_), GetParam().result);
}

// Each out-of-range argument has its own code. Voices 0 and 5, notes -1 and 85, and lengths 3 and
// 128 are refused, as are negative dots, tempos 31 and 256, volume 256, mode 3 and pitch 84.
// Frequencies are 16.16 fixed point, so 36u << 16 is 36 Hz; 36 and 32768 Hz are refused.
INSTANTIATE_TEST_SUITE_P(
    Calls, SoundResults,
    ::testing::Values(
        ResultCase{"open_again", [](SoundDriver& s) { return s.OpenSound(); }, S_SERDVNA},
        ResultCase{"voice_0", [](SoundDriver& s) { return s.SetVoiceNote(0, 1, 4, 0); }, -15},
        ResultCase{"voice_5", [](SoundDriver& s) { return s.CountVoiceNotes(5); }, -15},
        ResultCase{"note_85", [](SoundDriver& s) { return s.SetVoiceNote(1, 85, 4, 0); }, -5},
        ResultCase{"note_minus", [](SoundDriver& s) { return s.SetVoiceNote(1, -1, 4, 0); }, -5},
        ResultCase{"length_3", [](SoundDriver& s) { return s.SetVoiceNote(1, 1, 3, 0); }, -6},
        ResultCase{"length_128", [](SoundDriver& s) { return s.SetVoiceNote(1, 1, 128, 0); }, -6},
        ResultCase{"dots", [](SoundDriver& s) { return s.SetVoiceNote(1, 1, 4, -1); }, -7},
        ResultCase{"tempo_31", [](SoundDriver& s) { return s.SetVoiceAccent(1, 31, 1, 0, 0); }, -8},
        ResultCase{"tempo_256", [](SoundDriver& s) { return s.SetVoiceAccent(1, 256, 1, 0, 0); },
                   -8},
        ResultCase{"volume", [](SoundDriver& s) { return s.SetVoiceAccent(1, 120, 256, 0, 0); },
                   -9},
        ResultCase{"mode", [](SoundDriver& s) { return s.SetVoiceAccent(1, 120, 1, 3, 0); }, -10},
        ResultCase{"pitch", [](SoundDriver& s) { return s.SetVoiceAccent(1, 120, 1, 0, 84); }, -12},
        ResultCase{"frequency_36", [](SoundDriver& s) { return s.SetVoiceSound(1, 36u << 16, 1); },
                   -13},
        ResultCase{"frequency_32768",
                   [](SoundDriver& s) { return s.SetVoiceSound(1, 32768u << 16, 1); }, -13},
        ResultCase{"duration", [](SoundDriver& s) { return s.SetVoiceSound(1, 440u << 16, -1); },
                   -14},
        ResultCase{"queue_size_while_playing",
                   [](SoundDriver& s) {
                       s.SetVoiceNote(1, 1, 1, 0);
                       s.StartSound();
                       // The queue size cannot change once StartSound has begun playing.
                       return s.SetVoiceQueueSize(1, 600);
                   },
                   -3},
        ResultCase{"queue_full",
                   [](SoundDriver& s) {
                       // A 12-byte queue takes only two entries. The accent fills the second one,
                       // so the second note is refused.
                       s.SetVoiceQueueSize(2, 12);  // two entries of six bytes
                       s.SetVoiceNote(2, 1, 4, 0);
                       s.SetVoiceAccent(2, 100, 1, 0, 0);
                       return s.SetVoiceNote(2, 1, 4, 0);
                   },
                   -4},
        ResultCase{"default_queue_holds_32",
                   [](SoundDriver& s) {
                       // If a note inside the first 32 fails, the result -100 - i names the round,
                       // so it cannot pass as the expected -4.
                       for (int i = 0; i < 32; ++i) {
                           if (s.SetVoiceNote(3, 1, 4, 0) != 0) return -100 - i;
                       }
                       return s.SetVoiceNote(3, 1, 4, 0);
                   },
                   -4},
        ResultCase{"wait_for_queues_never_started",
                   [](SoundDriver& s) {
                       s.SetVoiceNote(1, 1, 4, 0);
                       // Waiting on queues that were never started is refused.
                       return s.WaitSoundState(0);
                   },
                   S_SERDVNA}));

// Before OpenSound, calls are refused with S_SERDVNA, while CloseSound on a closed device still
// returns 0.
TEST_F(SoundDriverTest, NothingWorksOnAClosedDevice) {
    EXPECT_EQ(sound_.SetVoiceNote(1, 1, 4, 0), S_SERDVNA);
    EXPECT_EQ(sound_.StartSound(), S_SERDVNA);
    EXPECT_EQ(sound_.WaitSoundState(0), S_SERDVNA);
    EXPECT_EQ(sound_.CloseSound(), 0);
    EXPECT_EQ(sound_.OpenSound(), kVoices);
    EXPECT_EQ(sound_.CloseSound(), 0);
    EXPECT_EQ(sound_.OpenSound(), kVoices) << "open again after closing";
}

TEST_F(SoundDriverTest, QueuesPlayFromStartAndWaitHoldsUntilTheyAreEmpty) {
    ASSERT_EQ(sound_.OpenSound(), kVoices);
    // Starting at 1000 shows that tones are timed from StartSound's moment, not from zero.
    clock_->advance_to(1000);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(sound_.SetVoiceNote(1, 46, 4, 0), 0);
    // Voice 2 sounds from 1000 to 6000.
    ASSERT_EQ(sound_.SetVoiceSound(2, 440u << 16, 91), 0);  // 91 ticks: 5 s
    EXPECT_EQ(sound_.CountVoiceNotes(1), 3);
    EXPECT_TRUE(sound_.recorded().empty()) << "nothing sounds before START";
    ASSERT_EQ(sound_.StartSound(), 0);
    EXPECT_EQ(sound_.recorded().front().start, 1000u);
    clock_->advance_to(1600);
    // The quarter notes run 1000 to 1500, 1500 to 2000 and 2000 to 2500. At 1600 the first is
    // done, and the count of 2 includes the note that is sounding.
    EXPECT_EQ(sound_.CountVoiceNotes(1), 2);
    // A note queued while playing follows the others.
    ASSERT_EQ(sound_.SetVoiceNote(1, 46, 4, 0), 0);
    // The added note follows the third one, which ends at 2500.
    EXPECT_EQ(sound_.recorded().back().start, 2500u);
    // Waiting moves the virtual clock until every queue is empty. Voice 2 ends at 6000, after
    // voice 1's last note at 3000.
    ASSERT_EQ(sound_.WaitSoundState(0), 0);
    EXPECT_EQ(clock_->now(), 6000u);
    EXPECT_EQ(sound_.CountVoiceNotes(1), 0);
    EXPECT_EQ(sound_.CountVoiceNotes(2), 0);
}

TEST_F(SoundDriverTest, StopEmptiesTheQueuesAndCutsTheToneShort) {
    ASSERT_EQ(sound_.OpenSound(), kVoices);
    // Legato at 120 makes each whole note a full 2000 ms tone.
    ASSERT_EQ(sound_.SetVoiceAccent(1, 120, 128, S_LEGATO, 0), 0);
    ASSERT_EQ(sound_.SetVoiceNote(1, 46, 1, 0), 0);
    ASSERT_EQ(sound_.SetVoiceNote(1, 46, 1, 0), 0);
    ASSERT_EQ(sound_.StartSound(), 0);
    clock_->advance_to(300);
    // Stopping at 300 cuts the first tone to 300 ms, and the test expects the second as a tone of
    // length 0.
    ASSERT_EQ(sound_.StopSound(), 0);
    EXPECT_EQ(sound_.CountVoiceNotes(1), 0);
    ASSERT_EQ(sound_.recorded().size(), 2u);
    EXPECT_EQ(sound_.recorded()[0].length, 300u);
    EXPECT_EQ(sound_.recorded()[1].length, 0u);
    // With the queues empty, waiting returns at once and the clock stays at 300.
    EXPECT_EQ(sound_.WaitSoundState(0), 0);
    EXPECT_EQ(clock_->now(), 300u);
}

TEST_F(SoundDriverTest, TheRecordingHasEachPitchAtItsTime) {
    ASSERT_EQ(sound_.OpenSound(), kVoices);
    clock_->advance_to(500);
    sound_.MessageBeep(1);  // 800 Hz for a quarter second, open device or not
    ASSERT_EQ(sound_.SetVoiceAccent(1, 120, 255, S_LEGATO, 0), 0);
    ASSERT_EQ(sound_.SetVoiceNote(1, 46, 4, 0), 0);  // 440 Hz, 500 ms
    ASSERT_EQ(sound_.SetVoiceNote(1, 0, 4, 0), 0);   // a rest
    ASSERT_EQ(sound_.SetVoiceNote(1, 34, 4, 0), 0);  // 220 Hz
    // The notes queued before 1000 sound only after StartSound: 440 Hz from 1000 to 1500, the rest
    // to 2000, and 220 Hz to 2500. The beep covered 500 to 750.
    clock_->advance_to(1000);
    ASSERT_EQ(sound_.StartSound(), 0);
    ASSERT_EQ(sound_.WaitSoundState(0), 0);
    ASSERT_TRUE(sound_.write_recording());

    const auto wav = kova::testing::read_wav(folder_ / "tones.wav");
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->rate, 44100);
    // Converts ms to a sample index at 44100 Hz, for example 500 ms gives 22050.
    auto at = [](int ms) { return static_cast<std::size_t>(ms) * 441 / 10; };
    // The recording ends with the last tone, at 2500 ms.
    EXPECT_EQ(wav->samples.size(), at(2500));
    using kova::testing::square_wave_frequency;
    // Silence is expected before the beep, which starts at 500 ms.
    EXPECT_NEAR(square_wave_frequency(wav->samples, 0, at(500), 44100), 0, 0.1) << "silence";
    EXPECT_NEAR(square_wave_frequency(wav->samples, at(500), at(750), 44100), 800, 5);
    EXPECT_NEAR(square_wave_frequency(wav->samples, at(1000), at(1500), 44100), 440, 3);
    EXPECT_NEAR(square_wave_frequency(wav->samples, at(1500), at(2000), 44100), 0, 0.1);
    EXPECT_NEAR(square_wave_frequency(wav->samples, at(2000), at(2500), 44100), 220, 2);
}

}  // namespace
}  // namespace platform
