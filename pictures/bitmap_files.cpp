// Pictures kept in random-access files, read and written at the file's current position
// one after another.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "devices/file_table.h"
#include "devices/files.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "pictures/bitmap_dib.h"
#include "pictures/bmp_writer.h"
#include "pictures/handlers.h"
#include "pictures/picture_runtime.h"
#include "platform/kernel/file_services.h"

namespace kova {

using namespace platform;

namespace {

// The descriptor of an open mode 'R' number; -1 for any other number.
int random_access_file(PictureRuntime& rt, double number) {
    const FileEntry* entry = file_entry(rt, to_long(number));
    return entry && entry->ModeLetter == 'R' && entry->Handle ? entry->Handle.get() : -1;
}

// What follows the position, as far as the largest picture block can reach.
std::vector<std::uint8_t> bytes_from(int fd, off_t position) {
    constexpr std::size_t kChunk = 32768;
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < kMaxDibBlock + kChunk) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const ssize_t got =
            ::pread(fd, bytes.data() + had, kChunk, position + static_cast<off_t>(had));
        bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0) break;
    }
    return bytes;
}

}  // namespace

void fn_read_bitmap(PictureRuntime& rt) {
    const int fd = random_access_file(rt, number_argument(rt, 2, 0));
    const long slot = to_long(number_argument(rt, 2, 1));
    bool stored = false;
    const off_t position = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_CUR);
    if (position >= 0) {
        const BmpResult result = read_dib(bytes_from(fd, position));
        if (const auto* read = std::get_if<BmpRead>(&result)) {
            // The 4 bytes the writer puts behind the rows are stepped over.
            ::lseek(fd, position + static_cast<off_t>(read->end + kBmpTrailerSize), SEEK_SET);
            const HBITMAP bitmap = screen_bitmap(rt, read->dib);
            stored = bitmap && store_bitmap(rt, slot, bitmap);
        }
    }
    give_number(rt, 2, stored ? -1 : 0);
}

void fn_write_bitmap(PictureRuntime& rt) {
    const int fd = random_access_file(rt, number_argument(rt, 2, 0));
    const HBITMAP bitmap = slot_bitmap(rt, to_long(number_argument(rt, 2, 1)));
    double written = 0;
    if (fd >= 0 && bitmap) {
        WindowManager& user = rt.platform.user();
        const HDC screen = user.GetDC(rt.host.MainWindow);
        const auto dib = dib_of_bitmap(rt.platform.gdi(), screen, bitmap);
        user.ReleaseDC(rt.host.MainWindow, screen);
        const std::vector<std::uint8_t> bytes =
            dib ? bmp_file_bytes(*dib) : std::vector<std::uint8_t>{};
        if (!bytes.empty() && write_fully(fd, bytes.data(), bytes.size()) == 0)
            written = static_cast<std::int16_t>(bytes.size());
    }
    give_number(rt, 2, written);
}

}  // namespace kova
