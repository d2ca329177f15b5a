/*
 * Makes, frees and grows the display list of each output window, and writes drawing records into
 * the list of the current window. Every append goes through make_room, so a window whose list was
 * never made, or was freed, records nothing at all. Numbers are written one byte at a time, low
 * byte first, so the layout is the same on every machine. op_font and fn_draw_text call
 * ReserveDisplayList for a whole record first, then append its fields one by one.
 */
#include "screen/display_list.h"

#include <bit>
#include <cstring>

#include "screen/output_window.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

// Grows a list in steps of 512 until `count` more bytes fit; a list that was never made
// records nothing.
bool make_room(DisplayList& list, std::size_t count) {
    if (list.block.empty()) return false;
    // For example, a 512-byte list with 500 bytes used grows once to 1024 bytes for a 30-byte
    // text. The new bytes are 0, so a 0 letter still follows the used part.
    while (list.block.size() - list.used < count)
        list.block.resize(list.block.size() + kDisplayListStep, 0);
    return true;
}

void append(ScreenRuntime& rt, const void* bytes, std::size_t count) {
    // An empty text has no bytes to copy, and may have no storage at all.
    if (count == 0) return;
    DisplayList& list = current_display_list(rt);
    // A window without a list drops the bytes silently.
    if (!make_room(list, count)) return;
    std::memcpy(list.block.data() + list.used, bytes, count);
    list.used += count;
}

// Records keep their numbers little-endian on every machine.
void append_little_endian(ScreenRuntime& rt, std::uint64_t value, std::size_t count) {
    // count is at most 8 here. The word 0x1234 is stored as the bytes 34 then 12.
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    append(rt, bytes, count);
}

}  // namespace

DisplayList& current_display_list(ScreenRuntime& rt) {
    // .at throws if the current window number is outside the list array.
    return rt.display_lists.lists.at(static_cast<std::size_t>(current_output_window(rt)));
}

void NewDisplayList(ScreenRuntime& rt, int window) {
    DisplayList& list = rt.display_lists.lists.at(static_cast<std::size_t>(window));
    // The block is filled with zeros, so the first letter a replay meets in a new list is 0, and
    // the replay stops there.
    list.block.assign(kDisplayListStep, 0);
    list.used = 0;
    list.first_font = rt.fonts.Selection;
    list.last_font = rt.fonts.Selection;
}

void FreeDisplayList(ScreenRuntime& rt, int window) {
    // An empty block means there is no list, so appends and reservations made to it do nothing.
    rt.display_lists.lists.at(static_cast<std::size_t>(window)) = DisplayList{};
}

void ReserveDisplayList(ScreenRuntime& rt, std::size_t record_size) {
    DisplayList& list = current_display_list(rt);
    if (list.block.empty()) return;
    // This keeps at least 512 bytes free, so a small record never needs another growth. make_room
    // then covers any record larger than that.
    if (list.block.size() - list.used < kDisplayListStep) {
        list.block.resize(list.block.size() + kDisplayListStep, 0);
    }
    make_room(list, record_size);
}

void AppendByte(ScreenRuntime& rt, std::uint8_t value) {
    append(rt, &value, sizeof value);
}

void AppendWord(ScreenRuntime& rt, std::uint16_t value) {
    append_little_endian(rt, value, 2);
}

void AppendDouble(ScreenRuntime& rt, double value) {
    append_little_endian(rt, std::bit_cast<std::uint64_t>(value), 8);
}

void AppendBytes(ScreenRuntime& rt, std::string_view bytes) {
    append(rt, bytes.data(), bytes.size());
}

void AppendFontRecord(ScreenRuntime& rt, const FontSelection& font) {
    AppendByte(rt, 'Z');
    AppendWord(rt, static_cast<std::uint16_t>(font.face));
    AppendWord(rt, static_cast<std::uint16_t>(font.size));
    AppendWord(rt, static_cast<std::uint16_t>(font.style));
    current_display_list(rt).last_font = font;
}

}  // namespace kova
