// The StringPool that holds the strings of variables, named by StringIds through the
// StringIdTable and the StringSlotTable so that compaction can move them, and the
// StringTemporaries of strings being computed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "expressions/string_temporary.h"

namespace kova {

struct ExpressionRuntime;

// One record of the StringSlotTable.
struct StringSlot {
    std::uint32_t offset = 0;    // in the StringPool
    std::uint32_t capacity = 0;  // 32 bits: a long string with its spare room exceeds 16
    std::uint16_t owner = 0;     // StringId, 0 for a released record
};

struct StringStorage {
    bool Created = false;
    std::vector<std::uint8_t> StringPool;  // its size is PoolSize
    std::uint32_t PoolTop = 1;
    std::uint32_t PoolGarbage = 0;
    std::vector<std::uint16_t> StringIdTable;  // StringId -> slot number, 0 when unused
    std::vector<StringSlot> StringSlotTable;   // slot numbers count from 1
    std::uint32_t SlotCount = 0;
    std::vector<std::uint16_t> FreeIdList;  // released StringIds, reused last in, first out
    std::uint32_t FreeIdCount = 0;
    std::uint16_t HighestStringId = 0;
    // Beyond this many bytes of StringPool, making strings fails with "Out Of String Space".
    std::uint32_t SpaceLimit = 64u << 20;

    std::uint32_t PoolSize() const { return static_cast<std::uint32_t>(StringPool.size()); }
};

enum class Compaction { WhenWorthIt, Forced };

// At the first load: an empty StringPool of the given size and empty tables.
void CreateStringStorage(ExpressionRuntime& rt, std::uint32_t pool_size);
// At clean-up.
void FreeStringStorage(ExpressionRuntime& rt);

// A new StringId holding the bytes; 0 when the StringPool could not hold them (the
// error is raised and the caller stores an empty string).
std::uint16_t MakeString(ExpressionRuntime& rt, std::span<const std::uint8_t> bytes);
// A new StringId of n 0 bytes (FIELD); 0 on failure as MakeString.
std::uint16_t MakeBlankString(ExpressionRuntime& rt, std::uint16_t length);
// The StringId that now holds the bytes: id itself when they fit, else a new one.
std::uint16_t StoreString(ExpressionRuntime& rt, std::uint16_t id,
                          std::span<const std::uint8_t> bytes);
// StoreString of the string `id`, `length` bytes long, followed by `bytes`, made where its
// slot has room for them all: the bytes already there stay. False, with nothing changed,
// when there is no room, no such string, or nothing to store.
bool AppendInPlace(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length,
                   std::span<const std::uint8_t> bytes);
// Nothing for 0.
void ReleaseString(ExpressionRuntime& rt, std::uint16_t id);
// A temporary with a copy of the string's bytes; no block for 0 or an unused StringId.
StringTemporary FetchString(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length);
// The same copy made in a temporary that already exists, such as a stack slot.
void FetchStringInto(ExpressionRuntime& rt, std::uint16_t id, std::uint16_t length,
                     StringTemporary& into);
// The bytes of a string in the pool, as far as its slot holds them.
std::span<const std::uint8_t> PoolString(const ExpressionRuntime& rt, std::uint16_t id,
                                         std::uint16_t length);

void CompactPool(ExpressionRuntime& rt, Compaction mode);
// 0 asks for PoolSize; the result is the size now, or 0 when the pool could not grow.
std::int32_t SetPoolSize(ExpressionRuntime& rt, std::int32_t size);
std::int32_t PoolFreeSpace(const ExpressionRuntime& rt);

// A temporary holding the bytes (0 bytes included).
StringTemporary MakeTemporary(std::span<const std::uint8_t> bytes);
// The same made in a temporary that already exists, such as a stack slot.
void SetTemporary(StringTemporary& into, std::span<const std::uint8_t> bytes);
// A temporary holding the text up to its first 0 byte.
StringTemporary MakeTemporary(std::string_view text);
// Frees the top count StringStack slots and lowers the top.
void ReleaseTemporaries(ExpressionRuntime& rt, std::uint16_t count);
// left becomes left followed by right; right is freed. A result beyond 65535 bytes
// raises "Out Of String Space" and leaves left as it was.
void JoinTemporaries(ExpressionRuntime& rt, StringTemporary& left, StringTemporary& right);

}  // namespace kova
