// The public BMP corpus: which files load and which give 0, and every loaded one pixel
// for pixel against the reference decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/pictures/loaded_picture.h"
#include "tests/pictures/reference_bmp.h"

namespace kova {
namespace {

// file is the path below the corpus folder. loads says whether load_picture must give a picture or
// nothing.
struct CorpusCase {
    std::string file;  // under the corpus folder
    bool loads;
};

void PrintTo(const CorpusCase& c, std::ostream* out) {
    *out << c.file;
}

// Every file of the g, q and b folders needs an entry here, or NamesEveryFileOfTheCorpus fails.
const std::vector<CorpusCase> kCorpus = {
    {"g/pal1.bmp", true},
    {"g/pal1bg.bmp", true},
    {"g/pal1wb.bmp", true},
    {"g/pal4.bmp", true},
    {"g/pal4gs.bmp", true},
    {"g/pal4rle.bmp", true},
    {"g/pal8-0.bmp", true},
    {"g/pal8.bmp", true},
    {"g/pal8gs.bmp", true},
    {"g/pal8nonsquare.bmp", true},
    {"g/pal8os2.bmp", true},
    {"g/pal8rle.bmp", true},
    {"g/pal8topdown.bmp", true},
    {"g/pal8v4.bmp", true},
    {"g/pal8v5.bmp", true},
    {"g/pal8w124.bmp", true},
    {"g/pal8w125.bmp", true},
    {"g/pal8w126.bmp", true},
    {"g/rgb16-565.bmp", true},
    {"g/rgb16-565pal.bmp", true},
    {"g/rgb16.bmp", true},
    {"g/rgb16bfdef.bmp", true},
    {"g/rgb24.bmp", true},
    {"g/rgb24pal.bmp", true},
    {"g/rgb32.bmp", true},
    {"g/rgb32bf.bmp", true},
    {"g/rgb32bfdef.bmp", true},
    {"q/pal1huffmsb.bmp", false},  // 64-byte header
    {"q/pal1p1.bmp", true},
    {"q/pal2.bmp", false},  // 2 bits
    {"q/pal2color.bmp", false},
    {"q/pal4rlecut.bmp", true},
    {"q/pal4rletrns.bmp", true},
    {"q/pal8offs.bmp", true},
    {"q/pal8os2-hs.bmp", true},
    {"q/pal8os2-sz.bmp", true},
    {"q/pal8os2sp.bmp", true},
    {"q/pal8os2v2-16.bmp", false},  // 16-byte header
    {"q/pal8os2v2-40sz.bmp", true},
    {"q/pal8os2v2-sz.bmp", false},  // 64-byte header
    {"q/pal8os2v2.bmp", false},
    {"q/pal8oversizepal.bmp", true},
    {"q/pal8rlecut.bmp", true},
    {"q/pal8rletrns.bmp", true},
    {"q/rgb16-231.bmp", true},
    {"q/rgb16-3103.bmp", true},
    {"q/rgb16faketrns.bmp", true},
    {"q/rgb24jpeg.bmp", false},  // JPEG compression
    {"q/rgb24largepal.bmp", true},
    {"q/rgb24lprof.bmp", true},
    {"q/rgb24png.bmp", false},    // PNG compression
    {"q/rgb24rle24.bmp", false},  // 64-byte header
    {"q/rgb32-111110.bmp", true},
    {"q/rgb32-7187.bmp", true},
    {"q/rgb32-xbgr.bmp", true},
    {"q/rgb32fakealpha.bmp", true},
    {"q/rgb32h52.bmp", false},  // 52-byte header
    {"q/rgba16-1924.bmp", true},
    {"q/rgba16-4444.bmp", true},
    {"q/rgba16-5551.bmp", true},
    {"q/rgba32-1.bmp", true},
    {"q/rgba32-1010102.bmp", true},
    {"q/rgba32-2.bmp", true},
    {"q/rgba32-61754.bmp", true},
    {"q/rgba32-81284.bmp", true},
    {"q/rgba32abf.bmp", false},  // compression 6
    {"q/rgba32h56.bmp", false},  // 56-byte header
    {"q/rgba64.bmp", false},     // 64 bits
    {"b/badbitcount.bmp", false},
    {"b/badbitssize.bmp", false},  // an image size of 2 GB
    {"b/baddens1.bmp", true},
    {"b/baddens2.bmp", true},
    {"b/badfilesize.bmp", true},
    {"b/badheadersize.bmp", false},
    {"b/badpalettesize.bmp", false},  // 305 million colours
    {"b/badplanes.bmp", false},
    {"b/badrle.bmp", false},  // runs past the row end
    {"b/badrle4.bmp", false},
    {"b/badrle4bis.bmp", false},  // moves past the row end
    {"b/badrle4ter.bmp", false},
    {"b/badrlebis.bmp", false},
    {"b/badrleter.bmp", false},
    {"b/badwidth.bmp", false},  // negative
    {"b/pal8badindex.bmp", true},
    {"b/reallybig.bmp", false},
    {"b/rgb16-880.bmp", false},  // an empty blue mask
    {"b/rletopdown.bmp", false},
    {"b/shortfile.bmp", true},
};

// Reads the whole file as bytes. A file that cannot be opened gives none.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case loads through its own Gdi.
class BmpCorpusTest : public ::testing::TestWithParam<CorpusCase> {
  protected:
    platform::Gdi gdi_;
};

TEST_P(BmpCorpusTest, LoadsOrGivesZeroAsDecidedWithTheReferencePixels) {
    const CorpusCase& c = GetParam();
    // Asserting existence first keeps a missing file from being read as empty and passing where
    // loads is false.
    const std::filesystem::path path = std::filesystem::path(KOVA_BMP_CORPUS) / c.file;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto bytes = read_file(path);
    // The picture must exist exactly when the case says it loads. For a file that must fail, the
    // test ends here.
    const auto picture = testing::load_picture(gdi_, bytes);
    ASSERT_EQ(picture.has_value(), c.loads);
    if (!picture) return;
    // A loaded file is compared with the reference decoder, which must also read it and agree on
    // width and height.
    const auto expected = testing::reference_decode(bytes);
    ASSERT_TRUE(expected);
    ASSERT_EQ(picture->width, expected->width);
    ASSERT_EQ(picture->height, expected->height);
    int wrong = 0;
    for (int y = 0; y < expected->height; ++y) {
        for (int x = 0; x < expected->width; ++x) {
            // The reference pixels are row-major, width entries per row.
            const auto want = expected->pixels[static_cast<std::size_t>(y * expected->width + x)];
            // Only the first five wrong pixels are reported. wrong keeps counting the rest, so the
            // final check shows the total.
            if (picture->at(x, y) != want && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << picture->at(x, y)
                              << " instead of " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::string case_name(const ::testing::TestParamInfo<CorpusCase>& param) {
    // Drops the four-character extension and turns every other non-alphanumeric into an
    // underscore. For example, g/pal8-0.bmp becomes g_pal8_0, a name gtest accepts.
    std::string name = param.param.file.substr(0, param.param.file.size() - 4);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, BmpCorpusTest, ::testing::ValuesIn(kCorpus), case_name);

// Checks one direction only: each file on disk must be listed. A listed file that is gone fails
// its own case on the existence check.
TEST(BmpCorpusListTest, NamesEveryFileOfTheCorpus) {
    std::vector<std::string> listed;
    for (const CorpusCase& c : kCorpus)
        listed.push_back(c.file);
    for (const auto& folder : {"g", "q", "b"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(KOVA_BMP_CORPUS) / folder)) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end()) << file;
        }
    }
}

}  // namespace
}  // namespace kova
