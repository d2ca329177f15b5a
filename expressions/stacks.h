// The ValueStack and the StringStack of an evaluation: 50 slots each, slot 0 unused, pushes
// pre-increment the top index. Every access is bounds-checked: a push onto a full stack is
// dropped and remembered as an overflow (the evaluator turns it into a runtime error), reads
// and pops of an empty stack see slot 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "expressions/string_temporary.h"

namespace kova {

template <typename Slot>
class SlotStack {
  public:
    static constexpr std::uint16_t kSlots = 50;

    // False when the stack is full: the value is dropped and the overflow remembered.
    bool push(Slot value) {
        Slot* slot = push_slot();
        if (slot) *slot = std::move(value);
        return slot != nullptr;
    }
    // The slot a push fills, now the top, for the caller to fill in place; none when the
    // stack is full, the overflow remembered.
    Slot* push_slot() {
        if (top_ + 1 >= kSlots) {
            overflowed_ = true;
            return nullptr;
        }
        note_used(++top_);
        return &slots_[top_];
    }
    // Takes the top slot out; the slot is left empty. An empty stack gives slot 0's content.
    Slot pop() {
        Slot value = std::exchange(slots_[top_], Slot{});
        if (top_ > 0) --top_;
        return value;
    }
    // Lowers the top by up to count slots, emptying them.
    void drop(std::uint16_t count) {
        for (; count > 0 && top_ > 0; --count)
            slots_[top_--] = Slot{};
    }
    Slot& top() { return slots_[top_]; }
    const Slot& top() const { return slots_[top_]; }
    // A slot by its index; an index outside the stack names slot 0, which holds nothing.
    Slot& at(std::uint16_t index) {
        const std::uint16_t slot = index < kSlots ? index : 0;
        note_used(slot);
        return slots_[slot];
    }
    const Slot& at(std::uint16_t index) const { return slots_[index < kSlots ? index : 0]; }

    // A run of pushes and pops that does its own bookkeeping works on the slots above this
    // one, leaving each slot as a pop leaves it; the caller has made sure the slots it
    // reaches fit. `end_run` then takes the `count` values it left on top; the slots it
    // reached above them are empty again, so they need no clearing.
    Slot* run_base() { return slots_.data() + top_; }
    void end_run(std::uint16_t count) {
        top_ = static_cast<std::uint16_t>(top_ + count);
        note_used(top_);
    }

    std::uint16_t top_index() const { return top_; }
    bool empty() const { return top_ == 0; }
    void set_top_index(std::uint16_t index) {
        top_ = index < kSlots ? index : kSlots - 1;
        note_used(top_);
    }

    // Every slot back to its empty value and the top to 0. Only the slots reached since the
    // last clear can hold anything, so only they are emptied.
    void clear() {
        for (std::uint16_t i = 0; i <= used_; ++i)
            slots_[i] = Slot{};
        top_ = 0;
        used_ = 0;
    }
    // As clear() and then a push of `value` leave the stack.
    void hold(Slot value) {
        if (used_ > 1) {
            clear();
        } else {
            slots_[0] = Slot{};
        }
        slots_[1] = std::move(value);
        top_ = 1;
        used_ = 1;
    }
    // As a walk from `base` that held `reached` values at most, three or fewer, leaves the
    // stack when `value` is all it left: on top, just above the base, and the slots above
    // it it reached empty again, as the pops of its operands leave them.
    void hold_above(std::uint16_t base, std::uint16_t reached, Slot value) {
        if (reached >= 3) slots_[base + 3] = Slot{};
        if (reached >= 2) slots_[base + 2] = Slot{};
        top_ = static_cast<std::uint16_t>(base + 1);
        slots_[top_] = std::move(value);
        note_used(top_);
    }
    bool overflowed() const { return overflowed_; }
    void clear_overflow() { overflowed_ = false; }

  private:
    void note_used(std::uint16_t slot) {
        if (slot > used_) used_ = slot;
    }

    std::array<Slot, kSlots> slots_{};
    std::uint16_t top_ = 0;
    std::uint16_t used_ = 0;  // the highest slot reached since the last clear
    bool overflowed_ = false;
};

using ValueStack = SlotStack<double>;
using StringStack = SlotStack<StringTemporary>;

}  // namespace kova
