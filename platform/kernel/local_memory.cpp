/*
 * Hands out numbered handles to zero-filled byte blocks kept in blocks_. At most 0xFFFF blocks
 * exist at once, and LocalAlloc returns 0 when the table is full.
 */
#include "platform/kernel/local_memory.h"

#include "platform/handles.h"

namespace platform {

HLOCAL LocalMemory::LocalAlloc(std::size_t size) {
    if (blocks_.size() >= 0xFFFF) return 0;
    const std::uint32_t handle = free_handle<std::uint32_t>(blocks_, next_, 1);
    blocks_.emplace(handle, std::vector<std::uint8_t>(size, 0));
    return static_cast<HLOCAL>(handle);
}

HLOCAL LocalMemory::LocalFree(HLOCAL block) {
    // Returns 0 when the block was freed; an unknown handle comes back unchanged.
    return blocks_.erase(block) != 0 ? 0 : block;
}

std::vector<std::uint8_t>* LocalMemory::bytes(HLOCAL block) {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? nullptr : &it->second;
}

std::size_t LocalMemory::LocalSize(HLOCAL block) const {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second.size();
}

}  // namespace platform
