/*
 * Parses a BMP file or a bare DIB into a Dib the conversion accepts. read_dib finds the
 * information header and reads it with core_header or info_header. It then settles colour masks
 * for 16- and 32-bit pixels, checks the converted form and bounds the block size before allocating
 * anything, and only then reads the colour table and pixel rows. Masked pixels are rewritten by
 * direct_to_rgb24 and top-down rows by flip_rows. The result carries a 40-byte header with a
 * positive height, and each failure comes back as a BmpFault in the variant.
 */
#include "pictures/bmp_reader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "pictures/dib_rows.h"
#include "platform/gdi/dib.h"

namespace kova {
namespace {

using platform::BITMAPINFOHEADER;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::size_t kMaskBytes = 12;

// Little-endian fields; bytes past the end read as 0 (callers check lengths first).
std::uint32_t field(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // Works from the highest byte down so the first byte ends lowest: 0x34 0x12 read with size 2
    // gives 0x1234.
    for (int i = size - 1; i >= 0; --i) {
        const std::size_t from = at + static_cast<std::size_t>(i);
        value = value << 8 | (from < bytes.size() ? bytes[from] : 0u);
    }
    return value;
}

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(field(bytes, at, 2));
}

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return field(bytes, at, 4);
}

// Reinterprets the unsigned bits, so 0xFFFFFFFF gives -1, which a top-down height needs.
std::int32_t i32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(u32(bytes, at));
}

bool header_size_known(std::uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kV4HeaderSize ||
           size == kV5HeaderSize;
}

// The core header's 16-bit sides, widened; compression, image size and counts 0.
BITMAPINFOHEADER core_header(std::span<const std::uint8_t> header) {
    // The sides are unsigned 16-bit values, so a core header never yields a negative height.
    BITMAPINFOHEADER info;
    info.biWidth = u16(header, 4);
    info.biHeight = u16(header, 6);
    info.biPlanes = u16(header, 8);
    info.biBitCount = u16(header, 10);
    return info;
}

// The first 40 bytes of a Windows, V4 or V5 header.
BITMAPINFOHEADER info_header(std::span<const std::uint8_t> header) {
    BITMAPINFOHEADER info;
    info.biWidth = i32(header, 4);
    info.biHeight = i32(header, 8);
    info.biPlanes = u16(header, 12);
    info.biBitCount = u16(header, 14);
    info.biCompression = u32(header, 16);
    info.biSizeImage = u32(header, 20);
    info.biXPelsPerMeter = i32(header, 24);
    info.biYPelsPerMeter = i32(header, 28);
    info.biClrUsed = u32(header, 32);
    info.biClrImportant = u32(header, 36);
    return info;
}

ColorMasks masks_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return {u32(bytes, at), u32(bytes, at + 4), u32(bytes, at + 8)};
}

bool direct_pixels(const BITMAPINFOHEADER& header) {
    return header.biBitCount == 16 || header.biBitCount == 32;
}

// Bytes of rows of the header's width, depth and height, as the image size 0 means.
std::uint64_t computed_image_size(const BITMAPINFOHEADER& header) {
    // Works in 64 bits and rounds each row up to a 4-byte multiple: width 3 at 24 bits is 72 bits,
    // (72 + 31) / 32 * 4 = 12 bytes, times the absolute height.
    const std::uint64_t row_bits = static_cast<std::uint64_t>(header.biWidth) * header.biBitCount;
    return (row_bits + 31) / 32 * 4 * static_cast<std::uint64_t>(std::abs(header.biHeight));
}

std::vector<platform::RGBQUAD> read_colors(std::span<const std::uint8_t> bytes, std::size_t at,
                                           std::uint32_t count, std::size_t entry_size) {
    std::vector<platform::RGBQUAD> colors(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte goes through field, so entries past the input come out black instead of being
        // read out of range; entries are 3 bytes apart for a core header and 4 otherwise.
        const std::size_t from = at + i * entry_size;
        colors[i] = platform::RGBQUAD{static_cast<std::uint8_t>(field(bytes, from, 1)),
                                      static_cast<std::uint8_t>(field(bytes, from + 1, 1)),
                                      static_cast<std::uint8_t>(field(bytes, from + 2, 1)), 0};
    }
    return colors;
}

}  // namespace

std::uint32_t dib_color_count(const BITMAPINFOHEADER& header) {
    // A nonzero count wins at any depth; otherwise an 8-bit header with count 0 gets 256 entries.
    if (header.biClrUsed != 0) return header.biClrUsed;
    switch (header.biBitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

BmpResult read_dib(std::span<const std::uint8_t> bytes) {
    // The 14-byte minimum holds even without the signature, so any shorter input is Truncated.
    if (bytes.size() < kBmpFileHeaderSize) return BmpFault::Truncated;
    const bool file_header = u16(bytes, 0) == kBmpSignature;
    const std::size_t header_at = file_header ? kBmpFileHeaderSize : 0;
    if (bytes.size() < header_at + 4) return BmpFault::Truncated;
    const std::uint32_t header_size = u32(bytes, header_at);
    if (!header_size_known(header_size)) return BmpFault::HeaderSize;
    if (bytes.size() < header_at + header_size) return BmpFault::Truncated;
    const auto header_bytes = bytes.subspan(header_at, header_size);
    BITMAPINFOHEADER header =
        header_size == kCoreHeaderSize ? core_header(header_bytes) : info_header(header_bytes);

    std::size_t colors_at = header_at + header_size;
    std::optional<ColorMasks> masks;
    // BI_RGB direct pixels take the default masks. With BI_BITFIELDS, a 40-byte header is followed
    // by 12 mask bytes that push the colour table back, while V4 and V5 headers hold the masks at
    // byte 40 of the header itself.
    if (direct_pixels(header) && header.biCompression == platform::BI_RGB) {
        masks = header.biBitCount == 16 ? kMasks16 : kMasks32;
    } else if (direct_pixels(header) && header.biCompression == platform::BI_BITFIELDS &&
               header_size != kCoreHeaderSize) {
        if (header_size == kInfoHeaderSize) {
            if (bytes.size() < colors_at + kMaskBytes) return BmpFault::Truncated;
            masks = masks_at(bytes, colors_at);
            colors_at += kMaskBytes;
        } else {
            masks = masks_at(header_bytes, kInfoHeaderSize);
        }
        if (!masks_usable(*masks, header.biBitCount)) return BmpFault::Masks;
    }
    // The format check judges the form after rewriting: masked pixels will be 24-bit BI_RGB.
    BITMAPINFOHEADER converted = header;
    if (masks) {
        converted.biBitCount = 24;
        converted.biCompression = platform::BI_RGB;
    }
    if (!platform::dib_convertible(converted)) return BmpFault::Format;

    // Sizes first, so that nothing is allocated for a block that cannot be.
    const std::uint32_t count = dib_color_count(header);
    const std::uint64_t image_size =
        header.biSizeImage != 0 ? header.biSizeImage : computed_image_size(header);
    const std::uint64_t colors_size = std::uint64_t{count} * 4;
    // Rewritten rows can need more than the input's image size. For example, width 2 at 16 bits
    // has 4-byte rows but 8-byte 24-bit rows, so the larger size counts toward the limit.
    const std::uint64_t rows_size =
        masks || header.biHeight < 0
            ? std::max(image_size, rgb24_image_size(header.biWidth, std::abs(header.biHeight)))
            : image_size;
    // The sum is taken in 64 bits. Only after it passes is image_size known to fit the 32-bit
    // field and to be safe to allocate.
    if (kInfoHeaderSize + colors_size + rows_size > kMaxDibBlock) return BmpFault::TooLarge;
    header.biSizeImage = static_cast<std::uint32_t>(image_size);
    header.biClrUsed = count;

    const std::size_t entry_size = header_size == kCoreHeaderSize ? 3 : 4;
    BmpRead read;
    read.dib.info.bmiColors = read_colors(bytes, colors_at, count, entry_size);
    // With a file header, the stored pixel offset decides where the rows start, even if it points
    // into the headers or past the end.
    const std::uint64_t pixels_at =
        file_header ? u32(bytes, kPixelOffsetField) : colors_at + std::uint64_t{count} * entry_size;
    // available is 0 when pixels_at lies beyond the input. Rows the input lacks stay 0 because
    // bits is zero-filled.
    const std::uint64_t available = bytes.size() - std::min<std::uint64_t>(pixels_at, bytes.size());
    const auto present = static_cast<std::size_t>(std::min(image_size, available));
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(image_size), 0);
    if (present != 0) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pixels_at), present, bits.begin());
    }
    // Marks the end of the bytes actually copied, clamped to the input length.
    read.end = static_cast<std::size_t>(std::min<std::uint64_t>(pixels_at, bytes.size())) + present;

    if (masks) {
        // direct_to_rgb24 still needs the original depth and signed height, so the header fields
        // are changed only after it runs.
        bits = direct_to_rgb24(bits, header, *masks);
        header.biBitCount = 24;
        header.biCompression = platform::BI_RGB;
    } else if (header.biHeight < 0) {
        bits = flip_rows(bits, header);
    }
    // Both rewrites produce bottom-up rows, so the height becomes positive and the image size
    // becomes the new buffer's length.
    if (masks || header.biHeight < 0) {
        header.biHeight = std::abs(header.biHeight);
        header.biSizeImage = static_cast<std::uint32_t>(bits.size());
    }
    // Only the first 40 bytes are kept and any masks have already been applied, so the header is
    // written as a plain 40-byte one.
    header.biSize = kInfoHeaderSize;
    read.dib.info.bmiHeader = header;
    read.dib.bits = std::move(bits);
    return read;
}

}  // namespace kova
