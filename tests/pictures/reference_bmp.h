// A plain second decoder of BMP files, written straight from the file format, that the
// corpus test holds the reader and the conversion against. It decodes what kova accepts
// and nothing else is asked of it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace kova::testing {

struct ReferenceImage {
    int width = 0;
    int height = 0;
    std::vector<platform::COLORREF> pixels;  // top row first
};

std::optional<ReferenceImage> reference_decode(std::span<const std::uint8_t> file);

}  // namespace kova::testing
