// Sound through SDL's audio in a real window, captured by SDL's disk driver: the raw
// 16-bit mono samples at 44,100 Hz that reached the audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/support/kova_process.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_reader.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

TEST(DesktopSound, TheBeepReachesTheAudioDevice) {
    if (!on_path("Xvfb")) GTEST_SKIP() << "needs Xvfb";
    Xvfb server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    TempFolder folder;
    const std::string capture = folder / "audio.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", capture.c_str());
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 2
        .var R int 0
        10 OP_BEEP | OP_LET R [FN_OPEN_SOUND 1 46 4 0 FN_VOICE_NOTE + FN_START_SOUND +]
        20 OP_LET R [R FN_WAIT_SOUND + FN_CLOSE_SOUND +] | OP_END
    )"));
    KovaProcess kova(server, {image});
    ASSERT_GT(kova.pid(), 0);
    EXPECT_EQ(kova.wait_for_exit(std::chrono::seconds(20)), 0);
    const std::string bytes = folder.read("audio.raw");
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // Somewhere in what was played: the beep's 800 Hz, then the note's 440 Hz.
    const auto frequency_near = [&](double wanted) {
        for (std::size_t from = 0; from + 4410 <= samples.size(); from += 2205) {
            const double found = square_wave_frequency(samples, from, from + 4410, 44100);
            if (found > wanted - 15 && found < wanted + 15) return true;
        }
        return false;
    };
    EXPECT_TRUE(frequency_near(800)) << samples.size() << " samples";
    EXPECT_TRUE(frequency_near(440)) << samples.size() << " samples";
}

}  // namespace
}  // namespace kova::testing
