// Local memory blocks named by 16-bit handles: the text blocks that edit controls keep
// and that programs hand to them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

using HLOCAL = std::uint16_t;  // 0 = no block

class LocalMemory {
  public:
    // A block of `size` zero bytes; 0 when every handle is taken.
    HLOCAL LocalAlloc(std::size_t size);
    // Frees the block; returns 0 on success, the handle when there was no such block.
    HLOCAL LocalFree(HLOCAL block);
    // The block's bytes, which its owner may grow or shrink; null for an unknown handle.
    std::vector<std::uint8_t>* bytes(HLOCAL block);
    std::size_t LocalSize(HLOCAL block) const;
    std::size_t blocks_in_use() const { return blocks_.size(); }

  private:
    std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
    std::uint32_t next_ = 1;
};

}  // namespace platform
