// DOS names resolved onto a temporary C: folder and a second drive, and wildcard searches.
#include "platform/kernel/dos_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/kernel/dos_search.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::string_literals;
using kova::testing::TempFolder;

constexpr int kDriveD = 3;

// C: holds a small tree; D: is a second folder; E: is not mapped.
class Drives {
  public:
    // The tree mixes names that fit 8.3 with a long name, a dot name, two dots, a blank and
    // non-ASCII names, so searches can show which are left out.
    Drives() {
        c_.make_folder("Data");
        for (const char* name :
             {"Data/Report.TXT", "readme", "a.txt", "ab.txt", "abc.txt", "LONGNAME123.txt",
              ".hidden", "\u00e9.txt", "\u65e5.txt", "two.dots.txt", "b c.txt"}) {
            c_.write(name, "x");
        }
        map.folders[kDriveC] = c_.path().string();
        map.folders[kDriveD] = d_.path().string();
    }
    // The host folder mapped to a drive, used to build the expected full path.
    std::string folder(int drive) const { return map.folders[drive]; }

    DriveMap map;

  private:
    TempFolder c_;
    TempFolder d_;
};

// below_root is the expected path under the drive folder with '/' separators; when error is
// nonzero only error and device are compared.
struct ResolveCase {
    std::string name;
    std::string current;  // current folder on C:
    int drive;
    std::string below_root;
    int error = 0;
    DosDevice device = DosDevice::None;
};

void PrintTo(const ResolveCase& c, std::ostream* out) {
    *out << '"' << c.name << "\" in \"" << c.current << '"';
}

class ResolveDosName : public ::testing::TestWithParam<ResolveCase> {
  protected:
    Drives drives;
};

// Only C: gets a current folder, so a case naming D: starts at D:'s root.
TEST_P(ResolveDosName, FindsTheHostPath) {
    const ResolveCase& c = GetParam();
    DosDirectories dirs;
    dirs.current[kDriveC] = c.current;
    const ResolvedName resolved = resolve_dos_name(c.name, drives.map, dirs);
    EXPECT_EQ(resolved.error, c.error);
    EXPECT_EQ(resolved.device, c.device);
    if (c.error != 0) return;
    EXPECT_EQ(resolved.drive, c.drive);
    EXPECT_EQ(resolved.below_root, c.below_root);
    // The null device resolves to /dev/null, and an empty below_root means the drive folder itself
    // with no trailing slash.
    const std::string expected = c.device == DosDevice::Null ? "/dev/null"
                                 : c.below_root.empty()
                                     ? drives.folder(c.drive)
                                     : drives.folder(c.drive) + "/" + c.below_root;
    EXPECT_EQ(resolved.path, expected);
}

// Existing names take the host spelling whatever the case, missing ones keep the DOS spelling,
// ".." and "..." stop at the root, a trailing dot is dropped, a zero byte ends the name, an
// unknown drive or "1:" gives error 2, and device names are caught with an extension, a colon or a
// folder in front.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveDosName,
    ::testing::Values(
        ResolveCase{"readme", "", kDriveC, "readme"}, ResolveCase{"README", "", kDriveC, "readme"},
        ResolveCase{"data\\report.txt", "", kDriveC, "Data/Report.TXT"},
        ResolveCase{"c:/DATA/REPORT.TXT", "", kDriveC, "Data/Report.TXT"},
        ResolveCase{"NEW.TXT", "", kDriveC, "NEW.TXT"},
        ResolveCase{"Data\\New.Txt", "", kDriveC, "Data/New.Txt"},
        ResolveCase{"nothere\\x.txt", "", kDriveC, "nothere/x.txt"},
        ResolveCase{"\\data\\..\\..\\..\\readme", "", kDriveC, "readme"},
        ResolveCase{"..\\..\\README", "", kDriveC, "readme"}, ResolveCase{"C:..", "", kDriveC, ""},
        ResolveCase{"...", "", kDriveC, ""}, ResolveCase{"DATA.", "", kDriveC, "Data"},
        ResolveCase{"report.txt", "Data", kDriveC, "Data/Report.TXT"},
        ResolveCase{"..\\readme", "Data", kDriveC, "readme"},
        ResolveCase{"\\readme", "Data", kDriveC, "readme"},
        ResolveCase{"C:x", "Data", kDriveC, "Data/x"}, ResolveCase{"", "Data", kDriveC, "Data"},
        ResolveCase{"d:x.dat", "Data", kDriveD, "x.dat"},
        ResolveCase{"D:\\..\\X.DAT", "Data", kDriveD, "X.DAT"},
        ResolveCase{"readme\0junk"s, "", kDriveC, "readme"},
        ResolveCase{"\x90.TXT", "", kDriveC, "\u00e9.txt"},  // upper case e acute
        ResolveCase{"\x82new", "", kDriveC, "\u00e9new"}, ResolveCase{"E:\\x", "", 0, "", 2},
        ResolveCase{"1:x", "", 0, "", 2},
        ResolveCase{"NUL", "", kDriveC, "NUL", 0, DosDevice::Null},
        ResolveCase{"data\\nul.txt", "", kDriveC, "Data/nul.txt", 0, DosDevice::Null},
        ResolveCase{"lpt1.txt", "", kDriveC, "lpt1.txt", 0, DosDevice::Printer},
        ResolveCase{"PRN", "", kDriveC, "PRN", 0, DosDevice::Printer},
        ResolveCase{"COM2:", "", kDriveC, "COM2:", 0, DosDevice::Serial},
        ResolveCase{"aux", "", kDriveC, "aux", 0, DosDevice::Auxiliary},
        ResolveCase{"CON", "", kDriveC, "CON", 0, DosDevice::Console},
        ResolveCase{"CONFIG.SYS", "", kDriveC, "CONFIG.SYS"}));

struct SearchCase {
    std::string pattern;
    std::string current;
    // Each name is followed by '/' when the entry is a directory, and names are separated by one
    // blank.
    std::string found;  // names joined by blanks, directories marked with '/'
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << '"' << c.pattern << "\" in \"" << c.current << '"';
}

class FindDosMatches : public ::testing::TestWithParam<SearchCase> {
  protected:
    Drives drives;
};

// Joins the returned entries in order, so the expected string also checks the sort.
TEST_P(FindDosMatches, ListsSortedUpperCase83Names) {
    DosDirectories dirs;
    dirs.current[kDriveC] = GetParam().current;
    std::string found;
    for (const DosDirEntry& entry : find_dos_matches(GetParam().pattern, drives.map, dirs)) {
        if (!found.empty()) found += ' ';
        found += entry.name + (entry.is_directory ? "/" : "");
    }
    EXPECT_EQ(found, GetParam().found);
}

// Only names that fit 8.3 are listed, upper-cased: the long, dot, two-dot, blank and non-Latin
// names never appear, "*" alone skips names with an extension, a subfolder lists "." and ".." but
// the root does not, and an unmapped drive, a missing folder or empty D: give nothing.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FindDosMatches,
    ::testing::Values(SearchCase{"*.*", "", "A.TXT AB.TXT ABC.TXT DATA/ README \x90.TXT"},
                      SearchCase{"*", "", "DATA/ README"}, SearchCase{"A?.TXT", "", "A.TXT AB.TXT"},
                      SearchCase{"a??.txt", "", "A.TXT AB.TXT ABC.TXT"}, SearchCase{"?", "", ""},
                      SearchCase{"*.T*", "", "A.TXT AB.TXT ABC.TXT \x90.TXT"},
                      SearchCase{"\x82*.*", "", "\x90.TXT"}, SearchCase{"readme.*", "", "README"},
                      SearchCase{"data\\*.*", "", "./ ../ REPORT.TXT"},
                      SearchCase{"*.*", "Data", "./ ../ REPORT.TXT"},
                      SearchCase{"C:\\*", "Data", "DATA/ README"},
                      SearchCase{"..\\R*", "Data", "README"}, SearchCase{"E:*.*", "", ""},
                      SearchCase{"nothere\\*.*", "", ""}, SearchCase{"D:*.*", "", ""}));

// Upper-casing covers the 0x82 byte too; any name with a base over 8, an extension over 3, an
// empty base or extension, two dots, a blank or a plus, or no characters gives an empty result.
TEST(Dos83Names, FitOrNot) {
    EXPECT_EQ(dos_8_3_name("readme"), "README");
    EXPECT_EQ(dos_8_3_name("\x82t\x82.dat"), "\x90T\x90.DAT");
    EXPECT_EQ(dos_8_3_name("12345678.123"), "12345678.123");
    for (const char* name : {"123456789", "a.1234", ".x", "a.", "a.b.c", "a b", "a+b", ""})
        EXPECT_EQ(dos_8_3_name(name), "") << name;
}

}  // namespace
}  // namespace platform
