// Disassembled text whose labels are known only once the whole CodeBlock has been decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kasm {

struct Piece {
    enum class Kind {
        kText,    // text as it is
        kTarget,  // an offset operand: its label, else the number
        kSpot,    // a place a label may stand: "Lxxxx: " when something jumps here
        kEndSpot  // the same before a closing bracket: " Lxxxx:"
    };
    Kind kind = Kind::kText;
    std::string text;
    std::uint16_t offset = 0;

    static Piece plain(std::string text) { return {Kind::kText, std::move(text), 0}; }
    static Piece target(std::uint16_t offset) { return {Kind::kTarget, "", offset}; }
    static Piece spot(std::size_t offset) { return {Kind::kSpot, "", at(offset)}; }
    static Piece end_spot(std::size_t offset) { return {Kind::kEndSpot, "", at(offset)}; }

  private:
    // CodeBlock offsets fit 16 bits: CodeSize is a u16.
    static std::uint16_t at(std::size_t offset) { return static_cast<std::uint16_t>(offset); }
};

using Pieces = std::vector<Piece>;

inline void append(Pieces& to, const Pieces& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace kasm
