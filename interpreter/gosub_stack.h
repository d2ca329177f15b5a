// The return offsets of GOSUB, ON GOSUB and event deliveries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kova {

class GosubStack {
  public:
    static constexpr std::uint16_t kEntries = 50;

    // False when all entries are taken: nothing is written.
    bool push(std::uint16_t offset) {
        if (depth_ == kEntries) return false;
        entries_[depth_++] = offset;
        return true;
    }
    // Nothing when the stack is empty.
    std::optional<std::uint16_t> pop() {
        if (depth_ == 0) return std::nullopt;
        return entries_[--depth_];
    }
    std::uint16_t depth() const { return depth_; }

  private:
    std::array<std::uint16_t, kEntries> entries_{};
    std::uint16_t depth_ = 0;
};

}  // namespace kova
