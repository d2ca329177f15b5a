/*
 * Expands RLE8 and RLE4 bitmap data into one colour-index byte per pixel. expand_rle builds an
 * RleExpansion and calls run once. run reads the stream two bytes at a time and moves a read
 * position (at_) and a pen (x_, y_) over a zero-filled buffer of width times height indices.
 * Encoded runs repeat one value and absolute runs copy literal pixels. Escapes end a line, end the
 * bitmap or move the pen. A run that does not fit in the current row makes the whole result empty.
 */
#include "platform/gdi/dib_rle.h"

namespace platform {
namespace {

// Escape codes behind a 0 count byte; larger ones start an absolute run.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

class RleExpansion {
  public:
    RleExpansion(std::span<const std::uint8_t> bits, int width, int height, int depth)
        : bits_(bits),
          width_(width),
          height_(height),
          depth_(depth),
          indices_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    std::optional<std::vector<std::uint8_t>> run() {
        // A lone trailing byte cannot form a pair and is ignored, which ends the picture.
        while (at_ + 1 < bits_.size()) {
            const int count = bits_[at_];
            const std::uint8_t code = bits_[at_ + 1];
            at_ += 2;
            if (count > 0) {
                if (!encoded_run(count, code)) return std::nullopt;
            } else if (code == kEndOfLine) {
                // The line is not checked against the height here. Any later run on a row past the
                // last one fails in fits.
                x_ = 0;
                ++y_;
            } else if (code == kEndOfBitmap) {
                break;
            } else if (code == kDelta) {
                // A delta whose two offset bytes are missing ends the picture instead of failing.
                if (at_ + 1 >= bits_.size()) break;
                x_ += bits_[at_];
                y_ += bits_[at_ + 1];
                at_ += 2;
                // The offsets are unsigned bytes, so the pen only moves right and up. x_ equal to
                // width_ is allowed because it leaves the pen just after the row's last pixel.
                if (x_ > width_ || y_ > height_) return std::nullopt;
            } else if (!absolute_run(code)) {
                return std::nullopt;
            }
        }
        // The indices are moved out, so run must be called only once.
        return std::move(indices_);
    }

  private:
    // A run must fit entirely within the current row; runs never wrap to the next row.
    bool fits(int count) const { return y_ < height_ && x_ + count <= width_; }

    // put does no bounds check; every caller checks fits first.
    void put(std::uint8_t index) {
        indices_[static_cast<std::size_t>(y_) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x_)] = index;
        ++x_;
    }

    // 4-bit runs alternate the high and the low nibble.
    std::uint8_t pick(std::uint8_t byte, int i) const {
        if (depth_ == 8) return byte;
        // For example, an RLE4 run of 3 pixels with byte 0x3A gives indices 3, 10, 3.
        return static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }

    bool encoded_run(int count, std::uint8_t value) {
        if (!fits(count)) return false;
        for (int i = 0; i < count; ++i)
            put(pick(value, i));
        return true;
    }

    // The pixels follow literally, padded to a whole 16-bit word.
    bool absolute_run(int count) {
        if (!fits(count)) return false;
        const std::size_t bytes =
            depth_ == 8 ? static_cast<std::size_t>(count) : static_cast<std::size_t>(count + 1) / 2;
        for (int i = 0; i < count; ++i) {
            const std::size_t from = at_ + static_cast<std::size_t>(depth_ == 8 ? i : i / 2);
            // Literal bytes missing at the end of the data read as index 0.
            put(from < bits_.size() ? pick(bits_[from], i) : 0);
        }
        at_ += bytes + bytes % 2;
        return true;
    }

    std::span<const std::uint8_t> bits_;
    int width_;
    int height_;
    int depth_;
    std::vector<std::uint8_t> indices_;
    // at_ is the read offset into bits_; x_ and y_ are the pen in pixels, with row 0 at the
    // bottom.
    std::size_t at_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> expand_rle(std::span<const std::uint8_t> bits, int width,
                                                    int height, int bits_per_pixel) {
    return RleExpansion(bits, width, height, bits_per_pixel).run();
}

}  // namespace platform
