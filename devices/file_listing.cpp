// FILES: the names a pattern matches, listed on the text screen in 14-column zones.
#include <string>

#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/handlers.h"
#include "platform/kernel/dos_search.h"
#include "screen/text_screen.h"

namespace kova {
namespace {

// Entries start on multiples of 14; a zone that would start at or beyond column 80 starts a new
// row.
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 80;
constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kEntryWidth = 13;

// "NAME    .EXT", or a name without an extension (and "." and "..") blank-filled to 13.
std::string entry_text(const platform::DosDirEntry& entry) {
    std::string text = entry.name;
    const auto dot = text.find('.');
    if (dot != std::string::npos && dot != 0) {
        // "AB.C" has its dot at 2, so 6 blanks go in and it becomes "AB      .C"; a base of 8 or
        // more characters gets none.
        text.insert(dot, kBaseWidth > dot ? kBaseWidth - dot : 0, ' ');
    } else if (text.size() < kEntryWidth) {
        text.resize(kEntryWidth, ' ');
    }
    if (entry.is_directory) text += "<DIR>";
    return text;
}

void next_listing_zone(TextCursor& cursor) {
    // Goes to the next multiple of 14: from column 20 to 28, or from column 70 to 84, which is
    // past the last zone, so the cursor moves to column 1 of the next row.
    const int zone = (cursor.column / kZoneWidth + 1) * kZoneWidth;
    if (zone >= kLastZoneStart) {
        cursor.column = 1;
        ++cursor.row;
    } else {
        cursor.column = static_cast<std::int16_t>(zone);
    }
}

}  // namespace

void op_files(DeviceRuntime& rt) {
    // Steps past the opcode byte onto the pattern operand.
    ++rt.loop.ProgramCounter;
    const std::string pattern = take_name_operand(rt);
    const FileSystemState& fs = rt.files.FileSystem;
    for (const platform::DosDirEntry& entry :
         platform::find_dos_matches(pattern, fs.Drives, fs.Directories)) {
        PutText(rt, entry_text(entry), LineEnd::Stay);
        next_listing_zone(rt.screen.cursor);
    }
}

}  // namespace kova
