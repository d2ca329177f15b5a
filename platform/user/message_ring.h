// A queue of messages, first in first out: a ring that only grows. Programs post a few
// messages at a time, so after the first ones the queue never touches the heap again.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/types.h"

namespace platform {

class MessageRing {
  public:
    bool empty() const { return head_ == tail_; }
    void push_back(const MSG& msg) {
        if (tail_ - head_ == capacity_) grow();
        slots_[tail_++ & (capacity_ - 1)] = msg;
    }
    // The queue must not be empty.
    const MSG& front() const { return slots_[head_ & (capacity_ - 1)]; }
    void pop_front() { ++head_; }

  private:
    [[gnu::noinline]] void grow() {
        // A power of two, so that a position is a mask away from its slot.
        const std::uint64_t capacity = capacity_ == 0 ? 16 : 2 * capacity_;
        auto grown = std::make_unique<MSG[]>(capacity);
        std::uint64_t count = 0;
        for (; head_ != tail_; ++head_, ++count)
            grown[count] = slots_[head_ & (capacity_ - 1)];
        slots_ = std::move(grown);
        capacity_ = capacity;
        head_ = 0;
        tail_ = count;
    }

    std::unique_ptr<MSG[]> slots_;
    std::uint64_t capacity_ = 0;
    // Counts of messages ever put in and taken out; never wrap in practice.
    std::uint64_t head_ = 0;
    std::uint64_t tail_ = 0;
};

}  // namespace platform
