// Look-ups and checks for the lists that name a code space (opcodes, function codes,
// operators). A list is an array of rows; a key names the field holding the number.
#pragma once

#include <cstddef>
#include <string_view>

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

// The row holding the number, or nullptr.
template <typename Row, std::size_t N, typename Key>
constexpr const Row* row_numbered(const Row (&rows)[N], Key key, unsigned number) {
    for (const Row& row : rows) {
        if (key(row) == number) return &row;
    }
    return nullptr;
}

// The number of the named row; a name no row has does not compile.
template <typename Row, std::size_t N, typename Key>
consteval auto number_named(const Row (&rows)[N], Key key, std::string_view name) {
    for (const Row& row : rows) {
        if (row.name == name) return key(row);
    }
    throw "no row has that name";
}

// The row of the name, or nullptr.
template <typename Row, std::size_t N>
constexpr const Row* row_named(const Row (&rows)[N], std::string_view name) {
    for (const Row& row : rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace kova
