// The windows by handle, in handle order. A message's round trip looks the same two
// windows up again and again (a dialog and its owner), so the last two found are kept.
// Every way to a window that may change it is counted, so a question about all windows
// (is a paint due?) need not be asked again while the count stands still. The node of the
// last window erased is kept for the next one: short-lived windows (a hidden dialog for
// every call of a function) then cost no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/user/window.h"

namespace platform {

class WindowTable {
  public:
    using Map = std::map<HWND, Window>;

    Window* find(HWND hwnd) {
        ++changes_;
        return lookup(hwnd);
    }
    const Window* find(HWND hwnd) const { return lookup(hwnd); }
    std::size_t count(HWND hwnd) const { return lookup(hwnd) ? 1 : 0; }

    // A window made in its place, for the caller to fill: a Window is large to move.
    // The handle must be free.
    Window& add(HWND hwnd) {
        ++changes_;
        Map::iterator placed;
        if (spare_) {
            spare_.key() = hwnd;
            placed = windows_.insert(std::move(spare_)).position;
        } else {
            placed = windows_.try_emplace(hwnd).first;
        }
        remember(hwnd, &placed->second);
        return placed->second;
    }

    void erase(HWND hwnd) {
        ++changes_;
        for (auto& [handle, window] : recent_) {
            if (handle == hwnd) handle = HWND{};
        }
        Map::node_type node = windows_.extract(hwnd);
        if (!node) return;
        // What the window held goes now; its node waits, empty, for the next window.
        std::destroy_at(&node.mapped());
        std::construct_at(&node.mapped());
        if (!spare_) spare_ = std::move(node);
    }

    Map::iterator begin() {
        ++changes_;
        return windows_.begin();
    }
    Map::iterator end() { return windows_.end(); }
    Map::const_iterator begin() const { return windows_.begin(); }
    Map::const_iterator end() const { return windows_.end(); }
    Map::reverse_iterator rbegin() {
        ++changes_;
        return windows_.rbegin();
    }
    Map::reverse_iterator rend() { return windows_.rend(); }
    Map::const_reverse_iterator rbegin() const { return windows_.rbegin(); }
    Map::const_reverse_iterator rend() const { return windows_.rend(); }

    std::uint64_t changes() const { return changes_; }

  private:
    Window* lookup(HWND hwnd) const {
        if (!hwnd) return nullptr;
        if (recent_[0].first == hwnd) return recent_[0].second;
        if (recent_[1].first == hwnd) {
            std::swap(recent_[0], recent_[1]);
            return recent_[0].second;
        }
        auto it = windows_.find(hwnd);
        if (it == windows_.end()) return nullptr;
        remember(hwnd, &it->second);
        return recent_[0].second;
    }

    void remember(HWND hwnd, const Window* window) const {
        recent_[1] = recent_[0];
        // The nodes of the map hold windows that are not const themselves.
        recent_[0] = {hwnd, const_cast<Window*>(window)};
    }

    Map windows_;
    Map::node_type spare_;
    std::uint64_t changes_ = 0;  // non-const ways to a window handed out
    // Map nodes stay where they are until erased.
    mutable std::array<std::pair<HWND, Window*>, 2> recent_{};
};

}  // namespace platform
