// Runs every program fixture headless and compares what it shows the rule by.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "host/terminal_mode.h"
#include "screen/screen_text.h"
#include "tests/programs/fixture.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

// Splits on '\n'; a final line end gives no empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A temporary file that collects what kova writes.
class Capture {
  public:
    // std::tmpfile gives a file that is removed once closed; copying is deleted so the destructor
    // closes it exactly once.
    Capture() : file_(std::tmpfile()) {}
    ~Capture() { std::fclose(file_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::FILE* file() const { return file_; }
    std::vector<std::string> lines() const {
        // Flushing and rewinding first make the read see everything written through this FILE,
        // from the start.
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, got);
        return lines_of(text);
    }

  private:
    std::FILE* file_;
};

// The read end of a pipe that holds `text` and then ends, as stdin after a shell's printf.
int pipe_holding(const std::string& text) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    // The write end is closed once the text is in, so the reader sees end of file after it; a
    // failed pipe gives -1.
    EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    return ends[0];
}

void run_fixture(const std::string& path, Session::Time time) {
    const Fixture fixture = read_fixture(path);
    ASSERT_EQ(fixture.script_error, "");
    Session session({}, time);
    // The scripted input is queued before the program starts, so the first idle moment can already
    // use it.
    session.user().set_script(fixture.script);
    TempFolder drive_c;
    prepare_drive_c(fixture, drive_c);
    Capture terminal_out, trace;
    const int terminal_in = fixture.terminal ? pipe_holding(fixture.stdin_text) : -1;
    // Terminal and trace files are attached before the image starts, so the program's first output
    // is caught.
    if (fixture.terminal) connect_terminal(session.rt(), terminal_out.file(), terminal_in);
    if (!fixture.trace.empty()) session.rt().loop.Trace = trace.file();
    // LoadFailed stays as the status when the image does not start, so a fixture that fails to
    // load fails its exit check.
    int status = static_cast<int>(ExitStatus::LoadFailed);
    if (session.start_image(assemble_or_fail(fixture.source), fixture.arguments)) {
        session.use_drive_c(drive_c.path().string());
        for (const auto& [letter, folder] : fixture.drives) {
            // Each extra drive letter indexes the drive table from 'A' and maps to a folder below
            // this run's drive C:.
            session.rt().files.FileSystem.Drives.folders[static_cast<std::size_t>(letter - 'A')] =
                drive_c / folder;
        }
        status = session.run();
    }
    // The messages are printed with a failure, to help find why the status differs.
    EXPECT_EQ(status, fixture.exit_status) << session.messages();
    // Checks for messages, screen, pixels, stdout and trace run only when the fixture has such
    // lines.
    if (!fixture.messages.empty()) {
        EXPECT_EQ(lines_of(session.messages()), fixture.messages);
    }
    if (!fixture.screen.empty()) {
        EXPECT_EQ(lines_of(screen_text(session.rt().screen)), fixture.screen);
    }
    if (!fixture.pixels.empty()) {
        platform::WindowManager& user = session.user();
        const auto surface = user.surface_of(session.rt().host.MainWindow);
        ASSERT_TRUE(surface);
        // Fixture pixels are client coordinates; the client's offset on the window surface is
        // added to reach surface pixels.
        const platform::RECT client = user.client_on_surface(session.rt().host.MainWindow);
        for (const Fixture::Pixel& pixel : fixture.pixels) {
            const platform::COLORREF color =
                surface->pixel(client.left + pixel.x, client.top + pixel.y);
            // The COLORREF is repacked as 0xRRGGBB to compare with the hex colour from the
            // fixture.
            const std::uint32_t rgb = static_cast<std::uint32_t>(platform::GetRValue(color) << 16 |
                                                                 platform::GetGValue(color) << 8 |
                                                                 platform::GetBValue(color));
            EXPECT_EQ(rgb, pixel.rgb) << "pixel " << pixel.x << ", " << pixel.y << std::hex << ": "
                                      << rgb << " instead of " << pixel.rgb;
        }
    }
    for (const auto& [name, bytes] : fixture.expected_files)
        EXPECT_EQ(drive_c.read(name), bytes) << name;
    for (const std::string& name : fixture.missing_files)
        EXPECT_FALSE(std::filesystem::exists(drive_c.path() / name)) << name;
    if (fixture.terminal) {
        EXPECT_EQ(terminal_out.lines(), fixture.stdout_lines);
        ::close(terminal_in);
    }
    if (!fixture.trace.empty()) {
        EXPECT_EQ(trace.lines(), fixture.trace);
    }
}

class ProgramFixture : public ::testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProgramFixture);

TEST_P(ProgramFixture, BehavesAsExpected) {
    // The virtual clock keeps timing the same from run to run.
    run_fixture(GetParam(), Session::Time::Virtual);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFixture, ::testing::ValuesIn(fixture_paths()),
                         fixture_test_name);

// On the real clock a busy body does not yield at the end of its slices, as it does on the
// virtual one: a call that finds no message waiting runs its whole body without the
// FunctionDialog.
class CallingFixture : public ::testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CallingFixture);

TEST_P(CallingFixture, BehavesAsExpectedOnTheRealClock) {
    run_fixture(GetParam(), Session::Time::Real);
}

std::vector<std::string> calling_fixture_paths() {
    std::vector<std::string> paths;
    for (const std::string& path : fixture_paths()) {
        // Any "call(" in the source selects the fixture, including one in a comment or a ";!"
        // line.
        if (read_fixture(path).source.find("call(") != std::string::npos) paths.push_back(path);
    }
    return paths;
}

INSTANTIATE_TEST_SUITE_P(Programs, CallingFixture, ::testing::ValuesIn(calling_fixture_paths()),
                         fixture_test_name);

}  // namespace
}  // namespace kova::testing
