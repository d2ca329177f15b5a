// The program's byte code, addressed by offsets. Reads outside the block give 0 bytes
// (so an expression ends and the next fetch is an unknown instruction); writes outside
// are dropped. A damaged image can therefore never reach foreign memory.
// The generation changes with every byte written and every block put in the place of
// another, so that what was decoded from the code knows when it is stale.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace kova {

class CodeBlock {
  public:
    CodeBlock() = default;
    explicit CodeBlock(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    CodeBlock(const CodeBlock&) = default;
    CodeBlock(CodeBlock&&) = default;
    CodeBlock& operator=(CodeBlock other) {
        bytes_ = std::move(other.bytes_);
        generation_ = std::max(generation_, other.generation_) + 1;
        return *this;
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    bool contains(std::uint32_t offset) const { return offset < bytes_.size(); }

    std::uint8_t byte(std::uint32_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    std::uint16_t word(std::uint32_t offset) const {
        if (std::size_t{offset} + 1 < bytes_.size()) {
            const std::uint8_t* at = bytes_.data() + offset;
            return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
        }
        return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
    }
    // Bytes the caller knows to lie inside the block.
    std::span<const std::uint8_t> bytes(std::uint32_t offset, std::uint32_t count) const {
        return {bytes_.data() + offset, count};
    }
    // Writing the byte that is already there changes nothing, not even the generation.
    void set_byte(std::uint32_t offset, std::uint8_t value) {
        if (offset >= bytes_.size() || bytes_[offset] == value) return;
        bytes_[offset] = value;
        ++generation_;
    }
    std::uint64_t generation() const { return generation_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t generation_ = 0;
};

}  // namespace kova
