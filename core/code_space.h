// Checks for the lists that name a code space (opcodes, function codes, operators).
#pragma once

#include <cstddef>

namespace kova {

// Whether every row's number (the key) stands in the list once.
template <typename Row, std::size_t N, typename Key>
constexpr bool each_number_once(const Row (&rows)[N], Key key) {
    for (const Row& a : rows) {
        int seen = 0;
        for (const Row& b : rows)
            seen += key(a) == key(b) ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}

}  // namespace kova
