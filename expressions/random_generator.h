// rand() of the programs: a 32-bit linear congruential generator whose results are
// bits 16 to 30 of the new seed.
#pragma once

#include <cstdint>

namespace kova {

class RandomGenerator {
  public:
    void seed(std::uint32_t value) { seed_ = value; }
    int next() {
        seed_ = seed_ * 214013u + 2531011u;
        return static_cast<int>((seed_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t seed_ = 1;
};

}  // namespace kova
