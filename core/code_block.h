// The program's byte code, addressed by offsets. Reads outside the block give 0 bytes
// (so an expression ends and the next fetch is an unknown instruction); writes outside
// are dropped. A damaged image can therefore never reach foreign memory.
#pragma once

#include <cstdint>
#include <vector>

namespace kova {

class CodeBlock {
  public:
    CodeBlock() = default;
    explicit CodeBlock(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    bool contains(std::uint32_t offset) const { return offset < bytes_.size(); }

    std::uint8_t byte(std::uint32_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    std::uint16_t word(std::uint32_t offset) const {
        return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
    }
    void set_byte(std::uint32_t offset, std::uint8_t value) {
        if (offset < bytes_.size()) bytes_[offset] = value;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kova
