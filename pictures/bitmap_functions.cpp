// The bitmap functions: loading BMP files into the slots, drawing and stretching them,
// deleting them, and a window's drawing replaced by a saved DisplayList.
#include <string>

#include "expressions/conversions.h"
#include "expressions/function_arguments.h"
#include "pictures/handlers.h"
#include "pictures/picture_file.h"
#include "pictures/picture_runtime.h"

namespace kova {

using namespace platform;

namespace {

// 0 when the bytes give no bitmap.
HBITMAP bitmap_from_bytes(PictureRuntime& rt, std::span<const std::uint8_t> bytes) {
    // Only a BmpRead result becomes a bitmap, converted against the screen; a parse error gives 0.
    const BmpResult result = read_dib(bytes);
    const auto* read = std::get_if<BmpRead>(&result);
    return read ? screen_bitmap(rt, read->dib) : HBITMAP{};
}

// Also reads the coordinate arguments, not only slot numbers.
long slot_argument(const PictureRuntime& rt, std::uint16_t count, std::uint16_t index) {
    return to_long(number_argument(rt, count, index));
}

}  // namespace

void fn_load_bitmap(PictureRuntime& rt) {
    const long slot = slot_argument(rt, 1, 0);
    // The name is read before drop_strings releases the string argument.
    const auto bytes = read_picture_file(rt, picture_file_name(string_argument(rt, 1, 0).bytes()));
    drop_strings(rt, 1);
    const HBITMAP bitmap = bytes ? bitmap_from_bytes(rt, *bytes) : HBITMAP{};
    // -1 only when the slot took the bitmap; store_bitmap deletes it when the slot is out of
    // range.
    give_number(rt, 1, bitmap && store_bitmap(rt, slot, bitmap) ? -1 : 0);
}

void fn_draw_bitmap(PictureRuntime& rt) {
    // Reserved before the 7-byte record of 'M', left, top and slot is appended below.
    ReserveDisplayList(rt);
    const double x = number_argument(rt, 3, 0);
    // Coordinates are cut to 16 bits, so 70000 becomes 4464.
    const auto left = static_cast<std::int16_t>(to_long(x));
    const auto top = static_cast<std::int16_t>(slot_argument(rt, 3, 1));
    const long slot = slot_argument(rt, 3, 2);
    in_current_window(rt, [&](HDC hdc) {
        // A monochrome bitmap shows in the screen colours.
        rt.platform.gdi().SetBkColor(hdc, rt.screen.BackColor);
        rt.platform.gdi().SetTextColor(hdc, rt.screen.TextColor);
        draw_slot(rt, hdc, left, top, slot);
    });
    AppendByte(rt, 'M');
    AppendWord(rt, static_cast<std::uint16_t>(left));
    AppendWord(rt, static_cast<std::uint16_t>(top));
    AppendWord(rt, static_cast<std::uint16_t>(slot));
    // The x argument comes back as the result whether or not the slot held a bitmap.
    give_number(rt, 3, x);
}

void fn_stretch_bitmap(PictureRuntime& rt) {
    const double x1 = number_argument(rt, 5, 0);
    const int left = static_cast<std::int16_t>(to_long(x1));
    // Right and bottom are corners: (10,20) to (110,70) stretches into 100 by 50.
    const int top = static_cast<std::int16_t>(slot_argument(rt, 5, 1));
    const int right = static_cast<std::int16_t>(slot_argument(rt, 5, 2));
    const int bottom = static_cast<std::int16_t>(slot_argument(rt, 5, 3));
    const HBITMAP bitmap = slot_bitmap(rt, slot_argument(rt, 5, 4));
    Gdi& gdi = rt.platform.gdi();
    BITMAP shape;
    if (bitmap && gdi.GetObject(bitmap, shape) != 0) {
        in_current_window(rt, [&](HDC hdc) {
            const HDC memory = gdi.CreateCompatibleDC(hdc);
            const HGDIOBJ previous = gdi.SelectObject(memory, bitmap);
            gdi.StretchBlt(hdc, left, top, right - left, bottom - top, memory, 0, 0, shape.bmWidth,
                           shape.bmHeight, SRCCOPY);
            // The old object goes back before the memory DC is deleted.
            gdi.SelectObject(memory, previous);
            gdi.DeleteDC(memory);
        });
        // The bitmap's own size is kept, not the stretched one; nothing is added to the
        // DisplayList.
        rt.bitmaps.LastDrawnWidth = shape.bmWidth;
        rt.bitmaps.LastDrawnHeight = shape.bmHeight;
    }
    give_number(rt, 5, x1);
}

void fn_delete_bitmap(PictureRuntime& rt) {
    const long slot = slot_argument(rt, 1, 0);
    if (const HBITMAP bitmap = slot_bitmap(rt, slot)) {
        rt.platform.gdi().DeleteObject(bitmap);
        // The slot is emptied so later lookups give 0; the result is -1 even for an empty slot.
        rt.bitmaps.slots[static_cast<std::size_t>(slot)] = {};
    }
    give_number(rt, 1, -1);
}

void fn_set_drawing(PictureRuntime& rt) {
    const std::span<const std::uint8_t> bytes = string_argument(rt, 1, 0).bytes();
    DisplayList& list = current_display_list(rt);
    // One zero byte more than the string is allocated, and used leaves it out.
    list.block.assign(bytes.size() + 1, 0);
    std::copy(bytes.begin(), bytes.end(), list.block.begin());
    list.used = bytes.size();
    // Both font marks take the current selection.
    list.first_font = rt.fonts.Selection;
    list.last_font = rt.fonts.Selection;
    drop_strings(rt, 1);
    give_number(rt, 0, -1);
    WindowManager& user = rt.platform.user();
    // Repaints the main window with erase.
    user.InvalidateRect(rt.host.MainWindow, nullptr, 1);
    // A program window shows its own list.
    const HWND window = current_window_handle(rt);
    if (window && window != rt.host.MainWindow) user.InvalidateRect(window, nullptr, 1);
}

}  // namespace kova
