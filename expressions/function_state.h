// What the built-in functions keep between calls.
#pragma once

#include <cstdint>

#include "expressions/random_generator.h"

namespace kova {

struct FunctionState {
    RandomGenerator Random;  // seeded at every load
    // The digits FN_BIN writes, changed by its mode argument and kept for later calls.
    std::uint8_t BinaryOne = '1';
    std::uint8_t BinaryZero = '0';
    // SET DATE and SET TIME move the clock DATE$ and TIME$ read, never the machine's.
    std::int64_t ClockOffsetSeconds = 0;
};

}  // namespace kova
