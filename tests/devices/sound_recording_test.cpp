// kova --audio-out records what a program plays, on its virtual clock: a quarter note and
// a dotted eighth queued, then BEEP once the queue has played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/session.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_reader.h"

namespace kova::testing {
namespace {

TEST(SoundRecording, NotesAndTheBeepSoundAtTheirPitchesAndLengths) {
    TempFolder folder;
    const std::string image = write_temp_file(assemble_or_fail(R"(
.variables 2
.var R int 0
10 OP_LET R [FN_OPEN_SOUND 1 46 4 0 FN_VOICE_NOTE + 1 34 8 1 FN_VOICE_NOTE +]
20 OP_LET R [R FN_START_SOUND + FN_WAIT_SOUND + FN_CLOSE_SOUND +]
30 OP_BEEP | OP_END
)"));
    const std::string wav_path = folder / "tones.wav";
    const std::string command = std::string(KOVA_BINARY) +
                                " --headless --virtual-time --audio-out " + wav_path + " " + image +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto wav = read_wav(wav_path);
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->rate, 44100);
    const auto& samples = wav->samples;
    const auto first = static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }) -
        samples.begin());
    ASSERT_LT(first, samples.size());
    const auto at = [&](double seconds) {
        return first + static_cast<std::size_t>(seconds * 44100);
    };
    // At tempo 120 a quarter note lasts half a second and sounds 7/8 of it; a dotted eighth
    // lasts 3/8 of a second, 0.328 sounding; the beep follows at once: 800 Hz for 1/4 s.
    EXPECT_NEAR(square_wave_frequency(samples, at(0.01), at(0.42), 44100), 440, 3);
    EXPECT_NEAR(square_wave_frequency(samples, at(0.44), at(0.49), 44100), 0, 0.1) << "rest";
    EXPECT_NEAR(square_wave_frequency(samples, at(0.51), at(0.82), 44100), 220, 3);
    EXPECT_NEAR(square_wave_frequency(samples, at(0.835), at(0.87), 44100), 0, 0.1) << "rest";
    EXPECT_NEAR(square_wave_frequency(samples, at(0.88), at(1.12), 44100), 800, 5);
    EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(at(1.125)), 441)
        << "the recording ends with the beep";
}

}  // namespace
}  // namespace kova::testing
