// Text files in the DOS way: CR LF line ends written, CR LF or LF read, Ctrl-Z the end.
#include "platform/kernel/dos_text_stream.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::string_literals;
using kova::testing::TempFolder;

// Returns null when the open fails, which callers check before use.
std::unique_ptr<DosTextStream> open_stream(const std::string& path, FileAccess access) {
    OpenedFile opened = open_data_file(path, access);
    return opened.fd ? DosTextStream::open(std::move(opened.fd), access) : nullptr;
}

// Every byte a reader gets until the end, with '|' where the end was met.
std::string read_all(DosTextStream& stream) {
    std::string out;
    // Bytes are collected until the stream reports kEndOfFile.
    for (int ch; (ch = stream.get()) != DosTextStream::kEndOfFile;)
        out += static_cast<char>(ch);
    // The '|' is added only when at_end is set after the last get, so an expected string ending in
    // '|' also checks the end flag.
    return out + (stream.at_end() ? "|" : "");
}

struct ReadCase {
    std::string name;
    std::string bytes;
    std::string read;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class DosTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DosTextRead, TranslatesLineEndsAndStopsAtCtrlZ) {
    TempFolder folder;
    folder.write("in.txt", GetParam().bytes);
    auto stream = open_stream(folder / "in.txt", FileAccess::Read);
    ASSERT_TRUE(stream);
    EXPECT_EQ(read_all(*stream), GetParam().read);
}

// CR LF becomes LF, a lone CR is kept, and CR CR LF keeps the first CR; Ctrl-Z ends the text even
// mid-line or right after a CR, hiding the bytes after it; zero bytes pass as text.
INSTANTIATE_TEST_SUITE_P(Files, DosTextRead,
                         ::testing::Values(ReadCase{"cr lf", "a\r\nb\r\n", "a\nb\n|"},
                                           ReadCase{"lf", "a\nb", "a\nb|"},
                                           ReadCase{"lone cr kept", "a\rb\r", "a\rb\r|"},
                                           ReadCase{"cr cr lf", "a\r\r\n", "a\r\n|"},
                                           ReadCase{"ctrl z ends the text",
                                                    "ab\x1A"
                                                    "cd\r\n",
                                                    "ab|"},
                                           ReadCase{"ctrl z after cr", "a\r\x1A\n", "a\r|"},
                                           ReadCase{"zero bytes are text", "a\0b"s, "a\0b|"s},
                                           ReadCase{"empty", "", "|"}));

// position counts raw bytes, so after "ab\n" it is 4 because the CR LF took two; a one-character
// limit leaves the end flag clear, the read that runs out of bytes sets it, a seek clears it, and
// length is the raw 6 bytes.
TEST(DosTextStream, EndIsSetOnlyByAReadThatFoundNothing) {
    TempFolder folder;
    folder.write("in.txt", "ab\r\ncd");
    auto stream = open_stream(folder / "in.txt", FileAccess::Read);
    EXPECT_EQ(stream->read_line(254), "ab\n");
    EXPECT_EQ(stream->position(), 4);
    EXPECT_EQ(stream->read_line(1), "c");
    EXPECT_FALSE(stream->at_end());
    EXPECT_EQ(stream->read_line(254), "d");
    EXPECT_TRUE(stream->at_end());
    EXPECT_EQ(stream->get(), DosTextStream::kEndOfFile);
    EXPECT_TRUE(stream->seek(1));
    EXPECT_FALSE(stream->at_end());
    EXPECT_EQ(stream->get(), 'b');
    EXPECT_EQ(stream->length(), 6);
}

// Each LF is written as CR LF; nothing reaches the file before close, which returns 0, and
// resetting an Append stream also flushes its text after the old contents.
TEST(DosTextStream, WritesCrLfAndKeepsOrAppends) {
    TempFolder folder;
    auto out = open_stream(folder / "out.txt", FileAccess::Write);
    EXPECT_TRUE(out->write("a\nb"));
    EXPECT_TRUE(out->write("\n"));
    EXPECT_EQ(out->length(), 0);  // still buffered
    EXPECT_EQ(out->close(), 0);
    EXPECT_EQ(folder.read("out.txt"), "a\r\nb\r\n");
    auto append = open_stream(folder / "out.txt", FileAccess::Append);
    EXPECT_TRUE(append->write("c\n"));
    append.reset();  // closing writes
    EXPECT_EQ(folder.read("out.txt"), "a\r\nb\r\nc\r\n");
}

// A short write only fills the buffer, so the failure first shows at close; enough lines overflow
// the buffer and make a write fail, error() keeps ENOSPC, and close reports it again. The loop is
// capped so the test ends even if no write fails.
TEST(DosTextStream, AFullDeviceFailsTheWriteOrTheClose) {
    auto small = open_stream("/dev/full", FileAccess::Write);
    if (!small) GTEST_SKIP() << "no /dev/full";
    EXPECT_TRUE(small->write("x\n"));  // buffered
    EXPECT_EQ(small->close(), ENOSPC);

    auto large = open_stream("/dev/full", FileAccess::Write);
    bool failed = false;
    for (int i = 0; i < 10000 && !failed; ++i)
        failed = !large->write("a line of text\n");
    EXPECT_TRUE(failed);
    EXPECT_EQ(large->error(), ENOSPC);
    EXPECT_EQ(large->close(), ENOSPC);
}

// A read stream refuses writes, records a nonzero error and leaves the file as it was.
TEST(DosTextStream, WritingToAnInputFileFails) {
    TempFolder folder;
    folder.write("in.txt", "x");
    auto in = open_stream(folder / "in.txt", FileAccess::Read);
    EXPECT_FALSE(in->write("y"));
    EXPECT_NE(in->error(), 0);
    EXPECT_EQ(folder.read("in.txt"), "x");
}

}  // namespace
}  // namespace platform
