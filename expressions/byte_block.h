// The bytes of a string temporary. Most strings a program computes are short: those stay
// inside the block itself, and only longer ones take memory from the heap.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace kova {

class ByteBlock {
  public:
    static constexpr std::size_t kInline = 128;

    ByteBlock() = default;
    // `count` bytes of `value`.
    ByteBlock(std::size_t count, std::uint8_t value) {
        resize(count);
        std::fill_n(data(), count, value);
    }
    // The block becomes the bytes followed by a 0, as a string temporary holds them.
    void assign_terminated(const std::uint8_t* bytes, std::size_t count) {
        resize_for_overwrite(count + 1);
        std::copy_n(bytes, count, data());  // an empty span may hold no pointer
        data()[count] = 0;
    }
    ByteBlock(const ByteBlock& other) { *this = other; }
    ByteBlock(ByteBlock&& other) noexcept { *this = std::move(other); }
    ByteBlock& operator=(const ByteBlock& other) {
        if (this == &other) return *this;
        resize(other.size_);
        std::memcpy(data(), other.data(), size_);
        return *this;
    }
    ByteBlock& operator=(ByteBlock&& other) noexcept {
        if (this == &other) return *this;
        heap_ = std::move(other.heap_);
        capacity_ = std::exchange(other.capacity_, kInline);
        size_ = std::exchange(other.size_, 0);
        // Most moves are of empty blocks, into and out of stack slots.
        if (!heap_ && size_ != 0) std::memcpy(inline_, other.inline_, size_);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* data() { return heap_ ? heap_.get() : inline_; }
    const std::uint8_t* data() const { return heap_ ? heap_.get() : inline_; }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size_; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }
    std::uint8_t& operator[](std::size_t index) { return data()[index]; }
    std::uint8_t operator[](std::size_t index) const { return data()[index]; }

    // Bytes added at the end are 0; bytes kept keep their values.
    void resize(std::size_t count) {
        const std::size_t kept = size_;
        resize_for_overwrite(count);
        if (count > kept) std::memset(data() + kept, 0, count - kept);
    }
    // Bytes added at the end are left for the caller to write.
    void resize_for_overwrite(std::size_t count) {
        if (count > capacity_) {
            auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(count);
            std::memcpy(grown.get(), data(), size_);
            heap_ = std::move(grown);
            capacity_ = count;
        }
        size_ = count;
    }

  private:
    std::unique_ptr<std::uint8_t[]> heap_;
    std::size_t capacity_ = kInline;
    std::size_t size_ = 0;
    std::uint8_t inline_[kInline];
};

}  // namespace kova
