// The name rules of the file-open dialog.
#include "dialogs/open_dialog_names.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

struct SplitCase {
    const char* name;
    const char* directory;
    const char* file;
};

// Only a colon or a backslash ends the directory part; a forward slash does not, so "A/B*.X" stays
// whole as the file.
TEST(OpenDialogNames, SplitFileSpecAtTheLastColonOrBackslash) {
    for (const SplitCase& c :
         {SplitCase{"*.txt", "", "*.txt"}, SplitCase{"C:*.txt", "C:", "*.txt"},
          SplitCase{"C:\\DATA\\*.d?t", "C:\\DATA\\", "*.d?t"}, SplitCase{"SUB\\", "SUB\\", ""},
          SplitCase{"", "", ""}, SplitCase{"A/B*.X", "", "A/B*.X"}}) {
        const SplitFileSpec split = split_file_spec(c.name);
        EXPECT_EQ(split.directory, c.directory) << c.name;
        EXPECT_EQ(split.file, c.file) << c.name;
    }
}

struct ExtensionCase {
    const char* pattern;
    const char* extension;  // after ".dat"
};

// The default changes only when the pattern's extension has no wildcard. The extension runs from
// the first dot, so "a.b.c" gives ".b.c", and "*." gives a lone dot.
TEST(OpenDialogNames, OnlyAPlainExtensionBecomesTheDefault) {
    for (const ExtensionCase& c : {ExtensionCase{"*.txt", ".txt"}, ExtensionCase{"*.t?t", ".dat"},
                                   ExtensionCase{"*.*", ".dat"}, ExtensionCase{"*", ".dat"},
                                   ExtensionCase{"a.b.c", ".b.c"}, ExtensionCase{"*.", "."}}) {
        std::string extension = ".dat";
        take_extension_from_spec(c.pattern, extension);
        EXPECT_EQ(extension, c.extension) << c.pattern;
    }
}

// A dot in a folder name also counts, so "OLD.DIR\report" gets no extension.
TEST(OpenDialogNames, ADotAnywhereKeepsTheNameAsTyped) {
    EXPECT_EQ(append_default_extension("report", ".txt"), "report.txt");
    EXPECT_EQ(append_default_extension("report.", ".txt"), "report.");
    EXPECT_EQ(append_default_extension("OLD.DIR\\report", ".txt"), "OLD.DIR\\report");
}

}  // namespace
}  // namespace kova
