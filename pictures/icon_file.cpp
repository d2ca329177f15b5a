/*
 * Reads the first image of an icon file and turns it into ARGB pixels. read_icon_image takes the
 * image size and offset from the first directory entry, bounds-checks the image, reads its
 * information header and colour table, and keeps everything after the table as bits. icon_argb
 * then reads the colour rows and the 1-bit mask after them through dib_pixel, emitting rows from
 * the top down.
 */
#include "pictures/icon_file.h"

#include <algorithm>

#include "pictures/bmp_reader.h"
#include "platform/gdi/dib.h"

namespace kova {
namespace {

constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

// Reads are not bounds-checked here: each caller checks the length before reading.
std::uint32_t field(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

platform::BITMAPINFOHEADER image_header(std::span<const std::uint8_t> image) {
    platform::BITMAPINFOHEADER header;
    header.biSize = field(image, 0, 4);
    header.biWidth = static_cast<std::int32_t>(field(image, 4, 4));
    header.biHeight = static_cast<std::int32_t>(field(image, 8, 4));
    header.biPlanes = static_cast<std::uint16_t>(field(image, 12, 2));
    header.biBitCount = static_cast<std::uint16_t>(field(image, 14, 2));
    header.biCompression = field(image, 16, 4);
    header.biSizeImage = field(image, 20, 4);
    // Resolution and important-colour fields are not read.
    header.biClrUsed = field(image, 32, 4);
    return header;
}

}  // namespace

IconResult read_icon_image(std::span<const std::uint8_t> file) {
    if (file.size() < kIconHeaderSize + kEntrySize) return IconFault::Unreadable;
    const auto entry = file.subspan(kIconHeaderSize, kEntrySize);
    // Bytes 8 to 11 of the entry give the image's size and bytes 12 to 15 its offset in the file.
    const std::uint32_t size = field(entry, 8, 4);
    const std::uint32_t offset = field(entry, 12, 4);
    if (size > kMaxDibBlock) return IconFault::TooLarge;
    // Subtracting instead of adding keeps offset plus size from wrapping.
    if (offset > file.size() || file.size() - offset < size) return IconFault::Unreadable;
    const auto image = file.subspan(offset, size);
    // At least 40 bytes, so every read in image_header stays inside the image.
    if (image.size() < 40) return IconFault::Unreadable;

    IconImage icon;
    icon.width = entry[0];
    icon.height = entry[1];
    icon.info.bmiHeader = image_header(image);
    // A 256-colour icon gives 0 in its entry: its header knows the count.
    const std::uint32_t count = entry[2] != 0 ? entry[2] : dib_color_count(icon.info.bmiHeader);
    // Computed in 64 bits so that a huge biSize plus the table cannot wrap; the check below also
    // keeps each colour entry's reads inside the image.
    const std::uint64_t pixels_at = std::uint64_t{icon.info.bmiHeader.biSize} + 4 * count;
    if (icon.info.bmiHeader.biSize < 40 || !platform::dib_readable(icon.info.bmiHeader) ||
        pixels_at > image.size()) {
        return IconFault::Unreadable;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(icon.info.bmiHeader.biSize + 4 * i);
        icon.info.bmiColors.push_back(
            platform::RGBQUAD{image[at], image[at + 1], image[at + 2], 0});
    }
    // The bits run from the end of the table to the end of the image: the colour rows, then the
    // mask rows.
    icon.bits.assign(image.begin() + static_cast<std::ptrdiff_t>(pixels_at), image.end());
    return icon;
}

std::vector<std::uint32_t> icon_argb(const IconImage& icon) {
    const platform::BITMAPINFOHEADER& header = icon.info.bmiHeader;
    // Columns beyond the header's width are not read and come out transparent black.
    const int width = std::min<int>(icon.width, header.biWidth);
    const int height = icon.height;
    // The mask begins right after height colour rows; for example, 32 pixels wide at 4 bits gives
    // 16-byte rows and 512 bytes for 32 rows. The offset is clamped so the subspan stays valid.
    const std::size_t color_rows =
        platform::dib_stride(header.biWidth, header.biBitCount) * static_cast<std::size_t>(height);
    const std::span<const std::uint8_t> mask =
        std::span(icon.bits).subspan(std::min(color_rows, icon.bits.size()));
    platform::BITMAPINFO mask_info;
    mask_info.bmiHeader.biWidth = header.biWidth;
    mask_info.bmiHeader.biBitCount = 1;
    // A set mask bit reads as the white entry, so it is nonzero and marks the pixel clear.
    mask_info.bmiColors = {platform::RGBQUAD{0, 0, 0, 0}, platform::RGBQUAD{255, 255, 255, 0}};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y;  // bottom-up rows
        for (int x = 0; x < icon.width; ++x) {
            const platform::COLORREF color =
                x < width ? platform::dib_pixel(icon.bits, icon.info, x, row) : 0;
            const bool clear = x >= width || platform::dib_pixel(mask, mask_info, x, row) != 0;
            // An opaque pure red pixel becomes 0xFFFF0000.
            pixels.push_back((clear ? 0u : 0xFF000000u) |
                             static_cast<std::uint32_t>(platform::GetRValue(color)) << 16 |
                             static_cast<std::uint32_t>(platform::GetGValue(color)) << 8 |
                             static_cast<std::uint32_t>(platform::GetBValue(color)));
        }
    }
    return pixels;
}

}  // namespace kova
