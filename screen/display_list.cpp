#include "screen/display_list.h"

#include <bit>
#include <cstring>

#include "screen/screen_runtime.h"

namespace kova {
namespace {

// Until program windows exist, the current output window is the main window.
DisplayList& current_list(ScreenRuntime& rt) {
    return rt.display_lists.lists[0];
}

// Writes at the used end; a list without room (none was allocated) records nothing.
void append(ScreenRuntime& rt, const void* bytes, std::size_t count) {
    DisplayList& list = current_list(rt);
    if (list.block.size() - list.used < count) return;
    std::memcpy(list.block.data() + list.used, bytes, count);
    list.used += count;
}

// Records keep their numbers little-endian on every machine.
void append_little_endian(ScreenRuntime& rt, std::uint64_t value, std::size_t count) {
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    append(rt, bytes, count);
}

}  // namespace

void NewDisplayList(ScreenRuntime& rt, int window) {
    DisplayList& list = rt.display_lists.lists.at(static_cast<std::size_t>(window));
    list.block.assign(kDisplayListStep, 0);
    list.used = 0;
}

void FreeDisplayList(ScreenRuntime& rt, int window) {
    rt.display_lists.lists.at(static_cast<std::size_t>(window)) = DisplayList{};
}

void ReserveDisplayList(ScreenRuntime& rt) {
    DisplayList& list = current_list(rt);
    if (list.block.empty()) return;
    if (list.block.size() - list.used < kDisplayListStep) {
        list.block.resize(list.block.size() + kDisplayListStep, 0);
    }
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

}  // namespace kova
