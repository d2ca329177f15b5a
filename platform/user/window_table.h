// The windows by handle. A handle indexes its window's slot directly (handles are 16-bit),
// and the handles in use are kept in order beside the slots, so that the windows are
// walked in handle order. A window stays where it is until erased. Every way to a window
// that may change it is counted, so a question about all windows (is a paint due?) need
// not be asked again while the count stands still. The last window erased is kept, empty,
// for the next one: short-lived windows (a hidden dialog for every call of a function)
// then cost no allocation. A window's parent and owner are given when it is made and stay:
// the table counts the windows that have one, so that the look for a dying window's
// dependants is skipped while no other window could be one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/user/window.h"

namespace platform {

class WindowTable {
    using Slots = std::vector<std::unique_ptr<Window>>;
    using Handles = std::vector<HWND>;

  public:
    // Walks the windows in the order of `Base` over the handles; an element is a pair of
    // the handle and its window.
    template <typename Base, typename WindowType>
    class Iterator {
      public:
        using value_type = std::pair<HWND, WindowType&>;
        using reference = value_type;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        struct Arrow {
            value_type element;
            const value_type* operator->() const { return &element; }
        };

        Iterator(Base at, const Slots* slots) : at_(at), slots_(slots) {}
        value_type operator*() const { return {*at_, *(*slots_)[at_->value]}; }
        Arrow operator->() const { return Arrow{**this}; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        Base at_;
        const Slots* slots_;
    };
    using iterator = Iterator<Handles::const_iterator, Window>;
    using const_iterator = Iterator<Handles::const_iterator, const Window>;
    using reverse_iterator = Iterator<Handles::const_reverse_iterator, Window>;
    using const_reverse_iterator = Iterator<Handles::const_reverse_iterator, const Window>;

    Window* find(HWND hwnd) {
        ++changes_;
        return lookup(hwnd);
    }
    const Window* find(HWND hwnd) const { return lookup(hwnd); }
    std::size_t count(HWND hwnd) const { return lookup(hwnd) ? 1 : 0; }

    // A window made in its place with its parent (child windows) or owner (top-level
    // windows), for the caller to fill: a Window is large to move. The handle must be free.
    Window& add(HWND hwnd, HWND parent = {}, HWND owner = {}) {
        ++changes_;
        if (hwnd.value >= slots_.size()) {
            // Handles mostly rise one by one: the slots grow by doubling, up to every handle.
            slots_.resize(std::max<std::size_t>(hwnd.value + 1u,
                                                std::min<std::size_t>(2 * slots_.size(), 0x10000)));
        }
        std::unique_ptr<Window>& slot = slots_[hwnd.value];
        slot = spare_ ? std::move(spare_) : std::make_unique<Window>();
        slot->parent = parent;
        slot->owner = owner;
        if (parent || owner) ++linked_;
        // Handles are mostly handed out rising: the new one then goes at the end.
        if (handles_.empty() || handles_.back() < hwnd) {
            handles_.push_back(hwnd);
        } else {
            handles_.insert(std::lower_bound(handles_.begin(), handles_.end(), hwnd), hwnd);
        }
        return *slot;
    }

    void erase(HWND hwnd) {
        ++changes_;
        if (!lookup(hwnd)) return;
        std::unique_ptr<Window> window = std::move(slots_[hwnd.value]);
        if (window->parent || window->owner) --linked_;
        if (handles_.back() == hwnd) {
            handles_.pop_back();
        } else {
            handles_.erase(std::lower_bound(handles_.begin(), handles_.end(), hwnd));
        }
        // What the window held goes now; the window waits, empty, for the next one.
        std::destroy_at(window.get());
        std::construct_at(window.get());
        if (!spare_) spare_ = std::move(window);
    }

    iterator begin() {
        ++changes_;
        return {handles_.begin(), &slots_};
    }
    iterator end() { return {handles_.end(), &slots_}; }
    const_iterator begin() const { return {handles_.begin(), &slots_}; }
    const_iterator end() const { return {handles_.end(), &slots_}; }
    reverse_iterator rbegin() {
        ++changes_;
        return {handles_.rbegin(), &slots_};
    }
    reverse_iterator rend() { return {handles_.rend(), &slots_}; }
    const_reverse_iterator rbegin() const { return {handles_.rbegin(), &slots_}; }
    const_reverse_iterator rend() const { return {handles_.rend(), &slots_}; }

    std::uint64_t changes() const { return changes_; }

    // Whether a window other than `hwnd` has a parent or an owner.
    bool others_linked(HWND hwnd) const {
        const Window* window = lookup(hwnd);
        return linked_ > (window && (window->parent || window->owner) ? 1u : 0u);
    }

  private:
    Window* lookup(HWND hwnd) const {
        return hwnd.value < slots_.size() ? slots_[hwnd.value].get() : nullptr;
    }

    Slots slots_;      // by handle value; slot 0 stays empty, as "no window" has no window
    Handles handles_;  // the handles in use, rising
    std::unique_ptr<Window> spare_;
    std::uint64_t changes_ = 0;  // non-const ways to a window handed out
    std::size_t linked_ = 0;     // windows with a parent or an owner
};

}  // namespace platform
