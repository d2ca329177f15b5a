// Every program fixture runs twice, its expressions decoded and walked in place: the two
// runs must end alike in everything a program can leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_text.h"
#include "tests/programs/fixture.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

struct Ending {
    int status = 0;
    std::string messages;
    std::string screen;
    std::vector<std::uint8_t> variables;
    std::int16_t error = 0;
    std::uint16_t line = 0;
    std::vector<std::uint32_t> pixels;  // the main window's surface, row after row

    bool operator==(const Ending&) const = default;
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << "status " << e.status << ", error " << e.error << " at line " << e.line
        << ", messages:\n"
        << e.messages << "screen:\n"
        << e.screen;
}

Ending run_fixture(const Fixture& fixture, bool decoded) {
    Session session;
    session.rt().evaluator.DecodeExpressions = decoded;
    // Each run in a drive of its own, never in the folder the tests run in.
    TempFolder drive_c;
    prepare_drive_c(fixture, drive_c);
    Ending ending;
    ending.status = static_cast<int>(ExitStatus::LoadFailed);
    if (session.start_image(assemble_or_fail(fixture.source), fixture.arguments)) {
        session.use_drive_c(drive_c.path().string());
        // The variables go with the program's window, after the program has ended.
        bool quit = false;
        while (!session.rt().host.Ended && !quit)
            quit = !session.pump_one();
        ending.variables = session.rt().program.VariableBlock;
        ending.status = quit ? static_cast<int>(session.rt().host.Exit) : session.run();
    }
    const Runtime& rt = session.rt();
    ending.messages = session.messages();
    ending.screen = screen_text(rt.screen);
    ending.error = rt.errors.ErrorCode;
    ending.line = rt.loop.CurrentLine;
    if (const auto surface = session.user().surface_of(rt.host.MainWindow)) {
        for (int y = 0; y < surface->height(); ++y)
            ending.pixels.insert(ending.pixels.end(), surface->row(y),
                                 surface->row(y) + surface->width());
    }
    return ending;
}

class DecodedFixture : public ::testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DecodedFixture);

TEST_P(DecodedFixture, EndsAsTheWalkInPlace) {
    const Fixture fixture = read_fixture(GetParam());
    // Terminal fixtures read their stdin, which only the fixture test sets up.
    if (fixture.terminal) GTEST_SKIP() << "a terminal fixture";
    EXPECT_EQ(run_fixture(fixture, true), run_fixture(fixture, false));
}

INSTANTIATE_TEST_SUITE_P(Programs, DecodedFixture, ::testing::ValuesIn(fixture_paths()),
                         fixture_test_name);

}  // namespace
}  // namespace kova::testing
