/*
 * Holds a fixed table of kBitmapSlots bitmap handles that owns what it stores: every lookup goes
 * through slot_in_range, store_bitmap deletes the handle it replaces or the one it cannot place,
 * and delete_bitmaps empties the table. Dibs become screen-compatible bitmaps against the main
 * window's DC, and copy_slot blits a slot at its natural size, which draw_slot then records as the
 * last drawn size.
 */
#include "pictures/bitmap_table.h"

#include "pictures/dib_conversion.h"
#include "pictures/picture_runtime.h"

namespace kova {

using namespace platform;

namespace {

bool slot_in_range(long slot) {
    return slot >= 0 && slot < kBitmapSlots;
}

}  // namespace

HBITMAP slot_bitmap(const PictureRuntime& rt, long slot) {
    // An out-of-range slot reads as empty, like one never filled.
    return slot_in_range(slot) ? rt.bitmaps.slots[static_cast<std::size_t>(slot)] : HBITMAP{};
}

bool store_bitmap(PictureRuntime& rt, long slot, HBITMAP bitmap) {
    Gdi& gdi = rt.platform.gdi();
    if (!slot_in_range(slot)) {
        // The handle is owned from the call on, so a rejected one is deleted rather than left
        // behind.
        gdi.DeleteObject(bitmap);
        return false;
    }
    HBITMAP& kept = rt.bitmaps.slots[static_cast<std::size_t>(slot)];
    if (kept) gdi.DeleteObject(kept);
    kept = bitmap;
    return true;
}

HBITMAP screen_bitmap(PictureRuntime& rt, const Dib& dib) {
    WindowManager& user = rt.platform.user();
    // The main window's DC is borrowed only for the conversion.
    const HDC screen = user.GetDC(rt.host.MainWindow);
    const HBITMAP bitmap = convert_dib(rt.platform.gdi(), screen, dib);
    user.ReleaseDC(rt.host.MainWindow, screen);
    return bitmap;
}

void delete_bitmaps(PictureRuntime& rt) {
    for (HBITMAP& bitmap : rt.bitmaps.slots) {
        if (bitmap) rt.platform.gdi().DeleteObject(bitmap);
        bitmap = {};
    }
}

bool copy_slot(PictureRuntime& rt, HDC hdc, int x, int y, long slot) {
    const HBITMAP bitmap = slot_bitmap(rt, slot);
    Gdi& gdi = rt.platform.gdi();
    BITMAP shape;
    if (!bitmap || gdi.GetObject(bitmap, shape) == 0) return false;
    const HDC memory = gdi.CreateCompatibleDC(hdc);
    // The bitmap is selected into a memory DC compatible with the target and copied at its own
    // size.
    const HGDIOBJ previous = gdi.SelectObject(memory, bitmap);
    gdi.BitBlt(hdc, x, y, shape.bmWidth, shape.bmHeight, memory, 0, 0, SRCCOPY);
    gdi.SelectObject(memory, previous);
    gdi.DeleteDC(memory);
    return true;
}

void draw_slot(ScreenRuntime& screen, HDC hdc, int x, int y, long slot) {
    auto& rt = static_cast<PictureRuntime&>(screen);
    if (!copy_slot(rt, hdc, x, y, slot)) return;
    const BitmapSize size = slot_size(rt, slot);
    rt.bitmaps.LastDrawnWidth = size.width;
    rt.bitmaps.LastDrawnHeight = size.height;
}

BitmapSize slot_size(PictureRuntime& rt, long slot) {
    const HBITMAP bitmap = slot_bitmap(rt, slot);
    BITMAP shape;
    if (!bitmap || rt.platform.gdi().GetObject(bitmap, shape) == 0) return {};
    return {shape.bmWidth, shape.bmHeight};
}

}  // namespace kova
