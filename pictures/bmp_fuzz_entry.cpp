/*
 * Reads the bytes with read_dib and converts the result with convert_dib in a memory device
 * context made from a null handle. The context is freed before the bitmap is checked, and the call
 * returns false at the first stage that fails.
 */
#include "pictures/bmp_fuzz_entry.h"

#include "pictures/dib_conversion.h"

namespace kova {

bool load_bmp_for_fuzzing(platform::Gdi& gdi, std::span<const std::uint8_t> bytes) {
    const BmpResult result = read_dib(bytes);
    const auto* read = std::get_if<BmpRead>(&result);
    if (!read) return false;
    const platform::HDC screen = gdi.CreateCompatibleDC({});
    const platform::HBITMAP bitmap = convert_dib(gdi, screen, read->dib);
    gdi.DeleteDC(screen);
    if (!bitmap) return false;
    gdi.DeleteObject(bitmap);
    return true;
}

}  // namespace kova
