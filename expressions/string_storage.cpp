/*
 * Keeps variable strings in one growable byte pool, reached by 16-bit StringIds. The StringIdTable
 * maps an id to a slot number, and the slot gives the string's offset, capacity and owning id. New
 * strings go at PoolTop once compaction or growth makes room, and a store reuses the slot when the
 * bytes fit. CompactPool packs live slots toward the pool's start and repoints their ids, so ids
 * stay valid while offsets move. StringTemporaries carry strings under evaluation in their own
 * blocks, outside the pool.
 */
#include "expressions/string_storage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/errors.h"
#include "expressions/expression_runtime.h"

namespace kova {
namespace {

constexpr std::size_t kInitialSlots = 100;
constexpr std::size_t kInitialIds = 100;
constexpr std::size_t kInitialFreeIds = 40;
constexpr std::size_t kTableStep = 50;
constexpr std::size_t kFreeIdStep = 10;
constexpr std::uint32_t kShrinkSlack = 32000;
constexpr std::uint32_t kShrinkReserve = 20;
// The longest string length: MakeString and SetTemporary cut longer input to it, and
// JoinTemporaries refuses results beyond it.
constexpr std::uint32_t kMaxLength = 0xFFFF;

// Builds the storage, with an empty pool, on first use, so callers going through it find the
// tables made.
StringStorage& storage(ExpressionRuntime& rt) {
    if (!rt.strings.Created) CreateStringStorage(rt, 0);
    return rt.strings;
}

// The slot record of a StringId in use, or nullptr.
const StringSlot* find_slot(const StringStorage& s, std::uint16_t id) {
    // Id 0, ids past the table, slot 0 and slots past SlotCount all mean no string in use.
    if (id == 0 || id >= s.StringIdTable.size()) return nullptr;
    const std::uint16_t slot = s.StringIdTable[id];
    if (slot == 0 || slot > s.SlotCount) return nullptr;
    return &s.StringSlotTable[slot];
}
StringSlot* find_slot(StringStorage& s, std::uint16_t id) {
    return const_cast<StringSlot*>(find_slot(std::as_const(s), id));
}

std::uint32_t capacity_for(std::uint32_t length) {
    // About a tenth more, at least 1, computed in floating point.
    const auto capacity = static_cast<std::uint32_t>(length + 0.1 * length);
    // Examples: 20 gives 22; 5 gives 5.5, cut to 5, which equals the length, so 6; 0 gives 1.
    return capacity == length ? length + 1 : capacity;
}

bool resize_pool(StringStorage& s, std::uint32_t size) {
    // Growth past SpaceLimit is refused and leaves the pool untouched; added bytes are 0.
    if (size > s.SpaceLimit) return false;
    s.StringPool.resize(size, 0);
    return true;
}

// Room for `capacity` more bytes at PoolTop: compaction first, then growth.
bool make_room(ExpressionRuntime& rt, std::uint32_t capacity, const char* failure_text) {
    StringStorage& s = rt.strings;
    if (s.PoolTop + capacity <= s.PoolSize()) return true;
    // Compaction may move strings and renumber slots, so offsets and slot numbers read before this
    // call go stale.
    CompactPool(rt, Compaction::WhenWorthIt);
    if (s.PoolTop + capacity <= s.PoolSize()) return true;
    // The pool grows by the capacity; a pool smaller than PoolTop (made with size 0)
    // needs the missing byte too.
    const std::uint32_t growth = std::max(capacity, s.PoolTop + capacity - s.PoolSize());
    if (resize_pool(s, s.PoolSize() + growth)) return true;
    rt.platform.user().MessageBox(rt.host.MainWindow, failure_text, "FAILED TOTALLY",
                                  platform::MB_OK);
    return false;
}

// A string now `length` bytes long in its slot gives up its room beyond them when it fills
// less than half of it.
void settle_capacity(StringStorage& s, StringSlot& slot, std::uint32_t length) {
    // Example: capacity 100 with length 40 drops to 40 and adds 60 to PoolGarbage; length 60 keeps
    // all 100. The freed bytes stay in place until compaction.
    if (length < slot.capacity / 2) {
        s.PoolGarbage += slot.capacity - length;
        slot.capacity = length;
    }
}

bool id_available(const StringStorage& s) {
    return s.FreeIdCount > 0 || s.HighestStringId < 0xFFFF;
}

std::uint16_t take_id(StringStorage& s) {
    if (s.FreeIdCount > 0) return s.FreeIdList[--s.FreeIdCount];
    const std::uint16_t id = ++s.HighestStringId;
    if (id >= s.StringIdTable.size()) s.StringIdTable.resize(id + kTableStep, 0);
    return id;
}

std::uint16_t take_slot(StringStorage& s) {
    const std::uint32_t slot = ++s.SlotCount;
    if (slot >= s.StringSlotTable.size()) s.StringSlotTable.resize(slot + kTableStep);
    return static_cast<std::uint16_t>(slot);
}

// Places a new string of the given capacity at PoolTop; its first bytes are `bytes`,
// the rest 0. Returns its StringId, or 0 when the pool could not take it.
std::uint16_t place_string(ExpressionRuntime& rt, std::span<const std::uint8_t> bytes,
                           std::uint32_t capacity, const char* failure_text) {
    storage(rt);
    StringStorage& s = rt.strings;
    // Slot numbers are 16-bit: released records are dropped before they run out.
    if (s.SlotCount + 1 >= 0xFFFF) CompactPool(rt, Compaction::Forced);
    // Running out of ids, slot numbers or pool room each raises Out Of String Space and gives id
    // 0.
    if (!id_available(s) || s.SlotCount + 1 >= 0xFFFF || !make_room(rt, capacity, failure_text)) {
        raise_error(rt, errors::OutOfStringSpace);
        return 0;
    }
    // The id and slot are taken after make_room, because its compaction renumbers slots and resets
    // SlotCount.
    const std::uint16_t id = take_id(s);
    const std::uint16_t slot = take_slot(s);
    s.StringIdTable[id] = slot;
    s.StringSlotTable[slot] = StringSlot{s.PoolTop, capacity, id};
    std::uint8_t* place = s.StringPool.data() + s.PoolTop;
    std::copy(bytes.begin(), bytes.end(), place);
    // Room past the given bytes is zeroed, so MakeBlankString yields length plus one 0 bytes.
    std::fill(place + bytes.size(), place + capacity, 0);
    s.PoolTop += capacity;
    return id;
}

}  // namespace

void CreateStringStorage(ExpressionRuntime& rt, std::uint32_t pool_size) {
    StringStorage& s = rt.strings;
    s.Created = true;
    s.StringSlotTable.assign(kInitialSlots, StringSlot{});
    s.StringPool.assign(std::min(pool_size, s.SpaceLimit), 0);
    s.StringIdTable.assign(kInitialIds, 0);
    s.FreeIdList.assign(kInitialFreeIds, 0);
    // No string is placed at offset 0: placement and compaction both start at 1.
    s.PoolTop = 1;
    s.PoolGarbage = 0;
    s.SlotCount = 0;
    s.FreeIdCount = 0;
    s.HighestStringId = 0;
}

void FreeStringStorage(ExpressionRuntime& rt) {
    const std::uint32_t limit = rt.strings.SpaceLimit;
    // Everything but SpaceLimit is reset; Created becomes false, so the next use through storage()
    // rebuilds the tables.
    rt.strings = StringStorage{};
    rt.strings.SpaceLimit = limit;
}

std::uint16_t MakeString(ExpressionRuntime& rt, std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), kMaxLength));
    return place_string(rt, bytes.first(length), capacity_for(length), "Global alloc");
}

std::uint16_t MakeBlankString(ExpressionRuntime& rt, std::uint16_t length) {
    // A blank string gets exactly one spare byte, not the tenth more that MakeString adds.
    return place_string(rt, {}, std::uint32_t{length} + 1, "G2 alloc");
}

std::uint16_t StoreString(ExpressionRuntime& rt, std::uint16_t id,
                          std::span<const std::uint8_t> bytes) {
    StringSlot* slot = find_slot(storage(rt), id);
    if (!slot) return MakeString(rt, bytes);  // a damaged descriptor: start afresh
    // Bytes that outgrow the slot move to a new id after the old one is released, so the caller
    // must keep the returned id.
    if (slot->capacity < bytes.size()) {
        ReleaseString(rt, id);
        return MakeString(rt, bytes);
    }
    StringStorage& s = rt.strings;
    // Fitting bytes overwrite the start of the slot; the new length is kept by the caller, not
    // here.
    std::copy(bytes.begin(), bytes.end(), s.StringPool.begin() + slot->offset);
    settle_capacity(s, *slot, static_cast<std::uint32_t>(bytes.size()));
    return id;
}

bool AppendInPlace(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length,
                   std::span<const std::uint8_t> bytes) {
    StringStorage& s = rt.strings;
    StringSlot* slot = find_slot(s, id);
    // Example: length 10 plus 5 bytes gives a total of 15, which needs a capacity of 15 or more;
    // the old 10 bytes are not copied.
    const auto total = static_cast<std::uint32_t>(length + bytes.size());
    if (!slot || total == 0 || slot->capacity < total) return false;
    std::copy(bytes.begin(), bytes.end(), s.StringPool.begin() + slot->offset + length);
    settle_capacity(s, *slot, total);
    return true;
}

void ReleaseString(ExpressionRuntime& rt, std::uint16_t id) {
    StringStorage& s = storage(rt);
    StringSlot* slot = find_slot(s, id);
    if (!slot) return;  // 0, or not in use: releasing it twice must not issue it twice
    // A string ending at PoolTop gives its room back to PoolTop at once.
    if (slot->offset + slot->capacity == s.PoolTop) s.PoolTop -= slot->capacity;
    s.PoolGarbage += slot->capacity;
    *slot = StringSlot{};
    s.StringIdTable[id] = 0;
    if (s.FreeIdCount == s.FreeIdList.size()) s.FreeIdList.resize(s.FreeIdCount + kFreeIdStep, 0);
    s.FreeIdList[s.FreeIdCount++] = id;
}

std::span<const std::uint8_t> PoolString(const ExpressionRuntime& rt, std::uint16_t id,
                                         std::uint16_t length) {
    const StringStorage& s = rt.strings;
    const StringSlot* slot = find_slot(s, id);
    if (!slot) return {};
    // The span stops at the slot's capacity, so a length past it does not reach the next string's
    // bytes.
    return {s.StringPool.data() + slot->offset, std::min<std::uint32_t>(length, slot->capacity)};
}

StringTemporary FetchString(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length) {
    StringTemporary temporary;
    FetchStringInto(rt, id, length, temporary);
    return temporary;
}

void FetchStringInto(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length,
                     StringTemporary& into) {
    // An unknown id leaves `into` with no block and length 0, the empty string.
    if (!find_slot(rt.strings, id)) {
        into.release();
        return;
    }
    const std::span<const std::uint8_t> held = PoolString(rt, id, length);
    into.block.resize_for_overwrite(std::size_t{length} + 1);
    std::copy(held.begin(), held.end(), into.block.begin());
    // What the pool lacks of the length reads as 0, as does the end.
    if (held.size() == length) {
        into.block[length] = 0;
    } else {
        std::fill(into.block.begin() + held.size(), into.block.end(), 0);
    }
    into.length = length;
}

void CompactPool(ExpressionRuntime& rt, Compaction mode) {
    StringStorage& s = storage(rt);
    // WhenWorthIt compacts only when garbage exceeds a fifth of the pool: in a 1000-byte pool, 200
    // garbage bytes are left alone and 201 are compacted.
    if (mode == Compaction::WhenWorthIt && s.PoolGarbage <= 0.2 * s.PoolSize()) return;
    std::uint32_t new_top = 1;
    std::uint32_t d = 1;
    // Live records keep their order and are packed from offset 1; a string moves only when a gap
    // lies before it, so every move is downward.
    for (std::uint32_t slot = 1; slot <= s.SlotCount; ++slot) {
        StringSlot record = s.StringSlotTable[slot];
        if (record.owner == 0) continue;
        if (record.offset > new_top) {
            std::memmove(s.StringPool.data() + new_top, s.StringPool.data() + record.offset,
                         record.capacity);
            record.offset = new_top;
        }
        new_top += record.capacity;
        s.StringSlotTable[d] = record;
        // Each id is repointed to its new slot, so StringIds stay valid while slots and offsets
        // change.
        s.StringIdTable[record.owner] = static_cast<std::uint16_t>(d);
        ++d;
    }
    std::fill(s.StringSlotTable.begin() + d, s.StringSlotTable.begin() + s.SlotCount + 1,
              StringSlot{});
    s.SlotCount = d - 1;
    s.PoolTop = new_top;
    s.PoolGarbage = 0;
    // More than kShrinkSlack free bytes above PoolTop shrink the pool to PoolTop plus
    // kShrinkReserve.
    if (s.PoolSize() - s.PoolTop > kShrinkSlack) {
        SetPoolSize(rt, static_cast<std::int32_t>(s.PoolTop + kShrinkReserve));
    }
}

std::int32_t SetPoolSize(ExpressionRuntime& rt, std::int32_t size) {
    StringStorage& s = storage(rt);
    const auto pool_size = static_cast<std::int32_t>(s.PoolSize());
    if (size == 0 || size == pool_size) return pool_size;
    if (size > pool_size) return resize_pool(s, static_cast<std::uint32_t>(size)) ? size : 0;
    // A size at or below PoolTop is refused, which keeps every placed byte, and the present size
    // is returned.
    if (size <= static_cast<std::int32_t>(s.PoolTop)) return pool_size;
    resize_pool(s, static_cast<std::uint32_t>(size));
    return size;
}

std::int32_t PoolFreeSpace(const ExpressionRuntime& rt) {
    const StringStorage& s = rt.strings;
    return static_cast<std::int32_t>(s.PoolSize()) - static_cast<std::int32_t>(s.PoolTop);
}

StringTemporary MakeTemporary(std::span<const std::uint8_t> bytes) {
    StringTemporary temporary;
    SetTemporary(temporary, bytes);
    return temporary;
}

void SetTemporary(StringTemporary& into, std::span<const std::uint8_t> bytes) {
    const std::size_t length = std::min<std::size_t>(bytes.size(), kMaxLength);
    into.block.assign_terminated(bytes.data(), length);
    into.length = static_cast<std::uint16_t>(length);
}

StringTemporary MakeTemporary(std::string_view text) {
    // Text stops at its first 0 byte; with none, find gives npos and substr keeps it all.
    text = text.substr(0, text.find('\0'));
    return MakeTemporary(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ReleaseTemporaries(ExpressionRuntime& rt, std::uint16_t count) {
    rt.evaluator.StringStack.drop(count);
}

void JoinTemporaries(ExpressionRuntime& rt, StringTemporary& left, StringTemporary& right) {
    const std::uint32_t length = std::uint32_t{left.length} + right.length;
    if (length > kMaxLength) {
        raise_error(rt, errors::OutOfStringSpace);
        right.release();
        return;
    }
    // The left string's bytes stay where they are, and the right one's follow them; what
    // either block lacks of its length is 0.
    const std::size_t held = left.bytes().size();
    const std::span<const std::uint8_t> right_bytes = right.bytes();
    left.block.resize_for_overwrite(length + 1);
    // Zeroing from held fills what left's block lacks, and right's bytes go at left.length.
    // Example: left of length 5 holding 3 bytes, right of 4 bytes: a 10-byte block, bytes 3 and 4
    // zero, right at 5 to 8, byte 9 the closing 0.
    std::fill(left.block.begin() + held, left.block.end(), 0);
    std::copy(right_bytes.begin(), right_bytes.end(), left.block.begin() + left.length);
    left.length = static_cast<std::uint16_t>(length);
    right.release();
}

}  // namespace kova
