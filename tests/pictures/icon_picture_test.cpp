// The icon picture of the minimised main window: the chosen icon file's first image drawn
// upright in the icon area, the module's icon without one, what a missing, vanished, cut
// or oversized file does, and the screenshot of a minimised window.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/pictures/icon_bytes.h"
#include "tests/pictures/picture_colors.h"
#include "tests/pictures/picture_program.h"

namespace kova::testing {
namespace {

using namespace platform;

constexpr COLORREF kCaptionBlue = RGB(0, 0, 0xA8);  // the module icon's caption

// Width and height from a PNG file's header chunk; 0 and 0 for no PNG.
std::pair<int, int> png_size(const std::string& path) {
    std::ifstream png(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    png.read(reinterpret_cast<char*>(head.data()), head.size());
    // Bytes 1 to 3 of the PNG signature spell PNG; a short or failed read also gives 0 and 0.
    if (!png || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    const auto field = [&](std::size_t at) {
        // IHDR width and height are big-endian 32-bit values at bytes 16 and 20, after the 8-byte
        // signature and the chunk's length and type.
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {field(16), field(20)};
}

// Runs a program that chooses an icon file, minimises the main window and samples its icon area.
class IconPicture : public PictureProgram {
  protected:
    void start_with(const std::string& program,
                    const std::vector<std::uint8_t>& icon = icon_file()) {
        icon_path_ = write_temp_file(icon, ".ico");
        // A and B sit at variable offsets 0 and 8; the appended spin loop keeps the program
        // running after its own lines, and the written path is passed for ICONFILE.
        start(".variables 16\n.var A double 0\n.var B double 8\n" + program +
                  "\nspin:\n999 OP_GOTO spin\n",
              {{"ICONFILE", icon_path_}});
    }
    void minimise() {
        // CloseWindow minimises the window rather than destroying it.
        session_.user().CloseWindow(main());
        session_.run_at_most(100);
    }
    COLORREF icon_at(int x, int y) { return session_.user().icon_area_of(main())->pixel(x, y); }
    COLORREF desktop() { return session_.user().GetSysColor(COLOR_BACKGROUND); }

    std::string icon_path_;
};

TEST_F(IconPicture, TheFirstImageIsDrawnUprightAndAMissingFileKeepsIt) {
    start_with(
        R"(10 OP_LET A ["ICONFILE" FN_SET_ICON_PICTURE] | OP_LET B ["no such.ico" FN_SET_ICON_PICTURE])");
    // FN_SET_ICON_PICTURE gave -1 for the file that loaded and 0 for the missing one.
    EXPECT_EQ(number(0), -1);
    EXPECT_EQ(number(8), 0);
    minimise();
    ASSERT_TRUE(session_.user().IsIconic(main()));
    EXPECT_EQ(icon_at(0, 0), kBlue);
    EXPECT_EQ(icon_at(1, 0), kWhite);  // the mask is not used here
    EXPECT_EQ(icon_at(0, 1), kRed);
    EXPECT_EQ(icon_at(1, 1), kGreen);
    // The image fills only the top-left 2 x 2 of the icon area; the rest shows the desktop colour.
    EXPECT_EQ(icon_at(2, 0), desktop());
    EXPECT_EQ(icon_at(31, 31), desktop());
    EXPECT_EQ(session_.messages(), "");
}

TEST_F(IconPicture, WithoutOneTheModuleIconShowsAndTheScreenshotIsTheIconArea) {
    start_with("10 OP_LET A [1]");
    minimise();
    EXPECT_EQ(icon_at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(icon_at(5, 5), kCaptionBlue);
    EXPECT_EQ(icon_at(0, 0), desktop());
    const std::string shot = ::testing::TempDir() + "kova_icon_screenshot.png";
    ASSERT_TRUE(session_.rt().platform.write_screenshot(main(), shot));
    // The screenshot of a minimised window has the icon area's size, not the window's.
    EXPECT_EQ(png_size(shot), std::make_pair(ICON_SIZE, ICON_SIZE));
    std::filesystem::remove(shot);
}

TEST(IconScreenshot, OfAProgramThatMinimisedItsWindowIsTheIconArea) {
    const std::string image =
        write_temp_file(assemble_or_fail(".variables 0\n10 OP_MINIMIZE_WINDOW | OP_END\n"));
    const std::string shot = ::testing::TempDir() + "kova_minimised_screenshot.png";
    // Runs the kova binary headless on virtual time; the program minimises its window and ends,
    // and the screenshot must still be the icon area.
    const std::string command = std::string(KOVA_BINARY) +
                                " --headless --virtual-time --screenshot " + shot + " " + image +
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(png_size(shot), std::make_pair(ICON_SIZE, ICON_SIZE));
    std::filesystem::remove(shot);
}

struct IconFailure {
    std::string name;
    std::vector<std::uint8_t> bytes;  // none: the file vanished after it was chosen
    std::string message;              // the box, or none
    bool module_icon = false;         // the default icon shows
};

void PrintTo(const IconFailure& c, std::ostream* out) {
    *out << c.name;
}

class IconFailures : public IconPicture, public ::testing::WithParamInterface<IconFailure> {};

// Puts `size` little-endian into the directory entry's image size field, bytes 14 to 17.
std::vector<std::uint8_t> with_image_size(std::uint32_t size) {
    auto bytes = icon_file();
    for (int i = 0; i < 4; ++i)
        bytes[14 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return bytes;
}

// Drops the last byte, so the image runs one byte past the file's end.
std::vector<std::uint8_t> cut_short() {
    auto bytes = icon_file();
    bytes.resize(bytes.size() - 1);
    return bytes;
}

TEST_P(IconFailures, ShowTheirBoxOrTheDefaultIcon) {
    const IconFailure& c = GetParam();
    // With no bytes the intact icon is written and chosen, then deleted before minimising, so it
    // vanishes between the choice and the drawing.
    start_with(R"(10 OP_LET A ["ICONFILE" FN_SET_ICON_PICTURE])",
               c.bytes.empty() ? icon_file() : c.bytes);
    if (c.bytes.empty()) std::filesystem::remove(icon_path_);
    minimise();
    // "opening" stands for the open-error box naming the icon file's base name under T:.
    const std::string message = c.message == "opening"
                                    ? "MessageBox [T:\\" +
                                          std::filesystem::path(icon_path_).filename().string() +
                                          "]: Error when opening file \n"
                                    : c.message;
    EXPECT_EQ(session_.messages(), message);
    // The module icon shows only for the file cut short, and in no case is the image's blue
    // top-left pixel drawn.
    EXPECT_EQ(icon_at(5, 5) == kCaptionBlue, c.module_icon);
    EXPECT_NE(icon_at(0, 0), kBlue);
}

// A vanished file gives the open error, an image size of 0x20000000 bytes a GlobalReAlloc failure
// box, and a file cut short no box at all.
INSTANTIATE_TEST_SUITE_P(Files, IconFailures,
                         ::testing::Values(IconFailure{"vanished", {}, "opening", false},
                                           IconFailure{
                                               "image_above_256_mib", with_image_size(0x20000000),
                                               "MessageBox [Error]: GlobalReAlloc failed\n", false},
                                           IconFailure{"image_cut_short", cut_short(), "", true}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace kova::testing
