/*
 * Reads and writes typed values at byte offsets in the VariableBlock. The load and store templates
 * copy raw bytes with memcpy, but only after variable_bytes_exist has checked the range. When the
 * check fails, the error is raised, the block is left untouched, and a read gives zero. Numbers
 * pass through doubles by TypeCode, with store_number doing the conversion. A string variable
 * holds a four-byte descriptor: the pool id in the low 16 bits and the length in the high 16.
 * store_string keeps the pool string in step with that descriptor, and each descriptor write is
 * reported to string_bindings.written when that hook is set.
 */
#include "expressions/variable_block.h"

#include <cstring>

#include "core/errors.h"
#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

template <typename Value>
Value load(ExpressionRuntime& rt, std::uint16_t offset) {
    // Value-initialised, so a read the range check rejects returns zero, which is an empty
    // descriptor when read as a uint32.
    Value value{};
    if (variable_bytes_exist(rt, offset, sizeof value)) {
        std::memcpy(&value, rt.program.VariableBlock.data() + offset, sizeof value);
    }
    return value;
}

template <typename Value>
void store(ExpressionRuntime& rt, std::uint16_t offset, Value value) {
    if (variable_bytes_exist(rt, offset, sizeof value)) {
        std::memcpy(rt.program.VariableBlock.data() + offset, &value, sizeof value);
    }
}

}  // namespace

// A string variable takes four bytes because it holds only its descriptor, never the characters.
std::uint16_t element_size(std::uint8_t type) {
    switch (type) {
        case TYPE_INTEGER:
            return 2;
        case TYPE_LONG:
        case TYPE_SINGLE:
        case TYPE_STRING:
            return 4;
        case TYPE_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

bool variable_bytes_exist(ExpressionRuntime& rt, std::uint32_t offset, std::uint32_t count) {
    // For example, in a 100-byte block, offset 96 with count 4 passes and offset 97 with count 4
    // fails.
    if (offset + count <= rt.program.VariableBlock.size()) return true;
    raise_error(rt, errors::SubscriptOutOfRange);
    return false;
}

double load_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset) {
    switch (type) {
        case TYPE_INTEGER:
            return load<std::int16_t>(rt, offset);
        case TYPE_LONG:
            return load<std::int32_t>(rt, offset);
        case TYPE_SINGLE:
            return load<float>(rt, offset);
        case TYPE_DOUBLE:
            return load<double>(rt, offset);
        default:
            return 0.0;
    }
}

void store_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset, double value) {
    switch (type) {
        case TYPE_INTEGER:
            store(rt, offset, to_integer(value));
            break;
        case TYPE_LONG:
            store(rt, offset, to_long(value));
            break;
        case TYPE_SINGLE:
            // to_single gives no value when the double cannot become a float. The error is then
            // raised and the variable keeps its old value.
            if (const std::optional<float> single = to_single(value)) {
                store(rt, offset, *single);
            } else {
                raise_error(rt, errors::FloatingPoint);
            }
            break;
        case TYPE_DOUBLE:
            store(rt, offset, value);
            break;
        default:
            break;
    }
}

void add_to_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset, double amount) {
    // A double, a loop counter's usual kind, goes straight through its typed load and store.
    if (type == TYPE_DOUBLE) {
        store(rt, offset, load<double>(rt, offset) + amount);
        return;
    }
    // Every other numeric type is loaded as a double, added to, and stored back through the same
    // conversion an assignment uses.
    store_number(rt, type, offset, load_number(rt, type, offset) + amount);
}

StringDescriptor load_descriptor(ExpressionRuntime& rt, std::uint16_t offset) {
    // The low word is the id and the high word the length. For example, 0x00030005 is id 5 with
    // length 3.
    const std::uint32_t words = load<std::uint32_t>(rt, offset);
    return {static_cast<std::uint16_t>(words), static_cast<std::uint16_t>(words >> 16)};
}

void store_descriptor(ExpressionRuntime& rt, std::uint16_t offset, StringDescriptor descriptor) {
    // The hook, when set, is called on every descriptor write, including the empty descriptor left
    // by a release.
    store(rt, offset, static_cast<std::uint32_t>(descriptor.id | (descriptor.length << 16)));
    if (rt.string_bindings.written) rt.string_bindings.written(rt, offset);
}

void release_string_variable(ExpressionRuntime& rt, std::uint16_t offset) {
    // The descriptor is emptied right after the release, so the variable never keeps an id the
    // pool has released.
    ReleaseString(rt, load_descriptor(rt, offset).id);
    store_descriptor(rt, offset, {});
}

void store_string(ExpressionRuntime& rt, std::uint16_t offset,
                  std::span<const std::uint8_t> bytes) {
    // Checked before touching the pool, so no pool string is made or changed for a variable
    // outside the block.
    if (!variable_bytes_exist(rt, offset, 4)) return;
    StringDescriptor descriptor = load_descriptor(rt, offset);
    // An empty assignment releases the string, so an empty string is always id 0 with length 0.
    if (bytes.empty()) {
        ReleaseString(rt, descriptor.id);
        descriptor.id = 0;
    } else if (descriptor.id == 0) {
        descriptor.id = MakeString(rt, bytes);
    } else {
        // The variable already owns a string, and the id StoreString returns replaces the old one
        // in the descriptor.
        descriptor.id = StoreString(rt, descriptor.id, bytes);
    }
    // A string the pool could not hold is stored empty.
    descriptor.length = descriptor.id == 0 ? 0 : static_cast<std::uint16_t>(bytes.size());
    store_descriptor(rt, offset, descriptor);
}

}  // namespace kova
