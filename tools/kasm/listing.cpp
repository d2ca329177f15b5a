/*
 * Builds the readable kasm listing of a ProgramImage and the byte-for-byte fallback that
 * disassemble() uses when the listing does not reassemble to the same image. Listing splits the
 * image into header words, CodeBlock and trailer, then decodes the CodeBlock into Units: statement
 * headers, DATA groups, instructions and single raw bytes. It next turns DATA groups whose link
 * record differs from the chain of following groups back into separate pieces, and finally picks
 * labels only where a referenced offset coincides with a position that can carry one. render()
 * writes header directives only where they differ from values the listing can derive, then the
 * units and the trailer bytes.
 */
#include "tools/kasm/listing.h"

#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "tools/kasm/decoder.h"
#include "tools/kasm/names.h"

namespace kasm {
namespace {

// The image header is three little-endian words: code size, variable count and data start.
constexpr std::size_t kImageHeaderSize = 6;
// A statement header is the statement opcode, the next-statement offset word and the line-number
// word, in that order.
constexpr std::size_t kStatementHeaderSize = 5;
// DATA items start 8 bytes into their statement; a DATA statement at 0x20 has its first item at
// 0x28.
constexpr std::size_t kDataItemsOffset = kStatementHeaderSize + 3;  // after the OP_GOTO
constexpr std::size_t kLinkSize = 3;
constexpr std::size_t kBytesPerLine = 16;
constexpr std::string_view kIndent = "    ";

using Bytes = std::span<const std::uint8_t>;

// Little-endian: bytes 0x34 then 0x12 give 0x1234. The caller must leave at + 1 inside the span.
std::uint16_t word_at(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Writes one directive line per 16 bytes; 20 bytes give a line of 16 and a line of 4, and an empty
// span writes nothing.
void add_byte_lines(std::string& out, std::string_view directive, Bytes bytes) {
    for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
        out += directive;
        const std::size_t end = std::min(bytes.size(), start + kBytesPerLine);
        for (std::size_t i = start; i < end; ++i)
            out += (i == start ? " " : ", ") + hex_text(bytes[i], 2);
        out += '\n';
    }
}

// The three header words and the two parts that follow them; the image holds 6 bytes or more.
struct ImageParts {
    std::uint16_t code_size;
    std::uint16_t variables;
    std::uint16_t data_start;
    Bytes code;
    Bytes trailer;

    explicit ImageParts(const std::vector<std::uint8_t>& image)
        : code_size(word_at(image, 0)),
          variables(word_at(image, 2)),
          data_start(word_at(image, 4)) {
        // The header's code size may claim more bytes than the image holds; code is cut to what is
        // present and the trailer is whatever lies past it. A header saying 100 with 40 bytes left
        // gives 40 code bytes, an empty trailer and a ".codesize 100" line.
        const Bytes after_header = Bytes(image).subspan(kImageHeaderSize);
        code = after_header.first(std::min<std::size_t>(code_size, after_header.size()));
        trailer = after_header.subspan(code.size());
    }
};

struct Unit {
    enum class Kind { kHeader, kInstruction, kLine, kRaw, kData };
    Kind kind;
    std::size_t offset;
    std::size_t size;
    Pieces pieces;             // kInstruction and kLine: the text; kData: the items
    std::uint16_t number = 0;  // kHeader, kData: the source line number
    std::uint16_t next = 0;    // kHeader, kData: the next-statement offset
    std::uint16_t link = 0;    // kData
};

class Listing {
  public:
    // The order matters: labels are chosen only after demotion, because demoted groups add raw
    // bytes and lines that become new spots.
    explicit Listing(const std::vector<std::uint8_t>& image)
        : parts_(image), decoder_(parts_.code) {
        decode();
        // Demoting one group changes the link expected of the DATA group before it, so passes
        // repeat until one changes nothing.
        while (demote_broken_links()) {
        }
        choose_labels();
    }

    std::string render() const {
        std::string out = ".variables " + std::to_string(parts_.variables) + "\n";
        // .codesize appears only when the header disagrees with the code bytes present.
        if (parts_.code_size != code().size()) {
            out += ".codesize " + std::to_string(parts_.code_size) + "\n";
        }
        if (parts_.data_start != default_data_start()) {
            out += ".datastart " + target_text(parts_.data_start) + "\n";
        }
        out += '\n';
        render_units(out);
        add_byte_lines(out, ".trailer", parts_.trailer);
        return out;
    }

  private:
    Bytes code() const { return parts_.code; }

    bool statement_header_at(std::size_t at) const {
        // The decode loop keeps at inside the code; a statement opcode too close to the end for a
        // full 5-byte header is decoded some other way.
        return code()[at] == kStatementOpcode && at + kStatementHeaderSize <= code().size();
    }

    void decode() {
        std::size_t at = 0;
        while (at < code().size()) {
            if (statement_header_at(at)) {
                Unit header = unit(Unit::Kind::kHeader, at, kStatementHeaderSize);
                header.number = word_at(code(), at + 3);
                header.next = word_at(code(), at + 1);
                // A header is tried as a whole DATA group first and kept as a plain header when
                // the group layout does not hold.
                units_.push_back(data_group(header).value_or(header));
            } else if (std::optional<Decoded> instruction = decoder_.instruction(at)) {
                units_.push_back(instruction_unit(at, std::move(*instruction)));
            } else {
                // A byte that decodes as nothing becomes a one-byte raw unit.
                units_.push_back(raw_byte(at));
            }
            at += units_.back().size;
        }
    }

    static Unit unit(Unit::Kind kind, std::size_t at, std::size_t size, Pieces pieces = {}) {
        return {kind, at, size, std::move(pieces), 0, 0, 0};
    }
    static Unit raw_byte(std::size_t at) { return unit(Unit::Kind::kRaw, at, 1); }
    static Unit instruction_unit(std::size_t at, Decoded decoded) {
        return unit(Unit::Kind::kInstruction, at, decoded.size, std::move(decoded.pieces));
    }

    // The statement at `header` as a DATA line, when it has the DATA layout: a jump to the next
    // statement, the items and a link record, and the next statement right after it.
    std::optional<Unit> data_group(const Unit& header) const {
        std::size_t at = header.offset + kStatementHeaderSize;
        // The DATA layout starts with a goto whose target equals the header's next-statement
        // offset.
        if (at + 3 > code().size() || code()[at] != kGotoOpcode ||
            word_at(code(), at + 1) != header.next) {
            return std::nullopt;
        }
        Unit group = header;
        group.kind = Unit::Kind::kData;
        // Items run until a zero byte, which opens the 3-byte link record whose word sits just
        // after it.
        for (at += 3; at < code().size() && code()[at] != 0;) {
            const std::optional<Decoded> item = decoder_.data_item(at);
            if (!item) return std::nullopt;
            if (!group.pieces.empty()) group.pieces.push_back(Piece::plain(", "));
            append(group.pieces, item->pieces);
            at += item->size;
        }
        const std::size_t end = at + kLinkSize;
        // The group must end exactly at its next-statement offset and be followed by another full
        // statement header or the end of the code.
        if (end > code().size() || end != header.next ||
            (end != code().size() && !statement_header_at(end))) {
            return std::nullopt;
        }
        group.link = word_at(code(), at + 1);
        group.size = end - header.offset;
        return group;
    }

    // The assembler links the DATA lines in order; a group whose link says otherwise is written
    // out piece by piece instead. True when a group was changed.
    bool demote_broken_links() {
        std::vector<Unit> kept;
        bool changed = false;
        for (std::size_t i = 0; i < units_.size(); ++i) {
            const Unit& unit = units_[i];
            // With DATA groups at 0x10 and 0x40, the first must link to 0x48 and the last to 0;
            // any other value demotes that group.
            if (unit.kind == Unit::Kind::kData && unit.link != expected_link(i)) {
                append_pieces_of_group(kept, unit);
                changed = true;
            } else {
                kept.push_back(unit);
            }
        }
        units_ = std::move(kept);
        return changed;
    }

    std::uint16_t expected_link(std::size_t group) const {
        for (std::size_t i = group + 1; i < units_.size(); ++i) {
            if (units_[i].kind == Unit::Kind::kData) return first_item(units_[i]);
        }
        return 0;
    }

    static std::uint16_t first_item(const Unit& group) {
        return static_cast<std::uint16_t>(group.offset + kDataItemsOffset);
    }

    void append_pieces_of_group(std::vector<Unit>& units, const Unit& group) const {
        Unit header = group;
        header.kind = Unit::Kind::kHeader;
        header.size = kStatementHeaderSize;
        header.pieces.clear();
        units.push_back(header);
        std::size_t at = header.offset + kStatementHeaderSize;
        // The group is rewritten as its header, the goto as an instruction, one .expr line per
        // item and three raw link bytes, so the link record is written out byte for byte.
        const std::size_t jump_size = decoder_.instruction(at)->size;
        units.push_back(instruction_unit(at, *decoder_.instruction(at)));
        for (at += jump_size; code()[at] != 0;) {
            Decoded item = *decoder_.expression(at);
            Pieces line = {Piece::plain(".expr ")};
            append(line, item.pieces);
            units.push_back(unit(Unit::Kind::kLine, at, item.size, std::move(line)));
            at += item.size;
        }
        for (std::size_t i = 0; i < kLinkSize; ++i)
            units.push_back(raw_byte(at + i));
    }

    // Where the assembler puts a statement's next-statement offset without being told.
    std::size_t default_next(std::size_t unit) const {
        // The default is the offset of the next header or DATA unit, or the end of the code for
        // the last statement.
        for (std::size_t i = unit + 1; i < units_.size(); ++i) {
            if (starts_statement(units_[i])) return units_[i].offset;
        }
        return code().size();
    }

    std::uint16_t default_data_start() const {
        for (const Unit& unit : units_) {
            if (unit.kind == Unit::Kind::kData) return first_item(unit);
        }
        return 0;
    }

    static bool starts_statement(const Unit& unit) {
        return unit.kind == Unit::Kind::kHeader || unit.kind == Unit::Kind::kData;
    }

    // Labels go where a target meets a place that can carry one.
    void choose_labels() {
        // Targets are offsets that text must name: non-default next offsets, kTarget pieces and a
        // non-default data start. Spots are offsets where a label can be written: header, raw and
        // DATA units and the offsets of all other pieces.
        std::set<std::uint16_t> targets;
        std::set<std::uint16_t> spots;
        for (std::size_t i = 0; i < units_.size(); ++i) {
            const Unit& unit = units_[i];
            if (unit.kind != Unit::Kind::kInstruction && unit.kind != Unit::Kind::kLine) {
                spots.insert(static_cast<std::uint16_t>(unit.offset));
            }
            if (starts_statement(unit) && unit.next != default_next(i)) targets.insert(unit.next);
            for (const Piece& piece : unit.pieces) {
                (piece.kind == Piece::Kind::kTarget ? targets : spots).insert(piece.offset);
            }
        }
        if (parts_.data_start != default_data_start()) targets.insert(parts_.data_start);
        for (std::uint16_t target : targets) {
            // Offset 0 never gets a label, since target_text always writes it as "0".
            if (target != 0 && spots.contains(target)) labels_.insert(target);
        }
    }

    void render_units(std::string& out) const {
        std::string line;  // a statement line still open for more instructions
        bool has_instruction = false;
        std::vector<std::uint8_t> raw;
        // end_line flushes the open statement line first and then the pending raw bytes.
        const auto end_line = [&] {
            if (!line.empty()) out += line + '\n';
            line.clear();
            has_instruction = false;
            add_byte_lines(out, std::string(kIndent) + ".byte", raw);
            raw.clear();
        };
        for (std::size_t i = 0; i < units_.size(); ++i) {
            const Unit& unit = units_[i];
            switch (unit.kind) {
                case Unit::Kind::kHeader:
                    end_line();
                    out += label_line(unit.offset);
                    line = std::to_string(unit.number);
                    if (unit.next != default_next(i)) line += "@" + target_text(unit.next);
                    break;
                case Unit::Kind::kInstruction:
                    // A first instruction after a header joins its line with a space, later ones
                    // with " | ", giving "10 a | b"; with no open line it first flushes pending
                    // raw bytes and starts an indented line.
                    if (line.empty()) end_line();
                    line += line.empty() ? std::string(kIndent) : has_instruction ? " | " : " ";
                    line += render(unit.pieces);
                    has_instruction = true;
                    break;
                case Unit::Kind::kLine:
                    end_line();
                    out += std::string(kIndent) + render(unit.pieces) + '\n';
                    break;
                case Unit::Kind::kRaw:
                    // A raw byte starts a new .byte line when a statement line is open, when it
                    // carries a label, or when 16 bytes are pending.
                    if (!line.empty() ||
                        labels_.contains(static_cast<std::uint16_t>(unit.offset)) ||
                        raw.size() == kBytesPerLine) {
                        end_line();
                    }
                    out += label_line(unit.offset);
                    raw.push_back(code()[unit.offset]);
                    break;
                case Unit::Kind::kData:
                    end_line();
                    out += label_line(unit.offset);
                    line = std::to_string(unit.number) + " DATA";
                    if (!unit.pieces.empty()) line += " " + render(unit.pieces);
                    end_line();
                    break;
            }
        }
        end_line();
    }

    // Drops the first two characters of hex_text's four-digit form and puts "L" in front.
    std::string label(std::uint16_t offset) const { return "L" + hex_text(offset, 4).substr(2); }

    std::string label_line(std::size_t offset) const {
        const auto at = static_cast<std::uint16_t>(offset);
        return labels_.contains(at) ? label(at) + ":\n" : "";
    }

    std::string target_text(std::uint16_t offset) const {
        if (offset == 0) return "0";
        return labels_.contains(offset) ? label(offset) : hex_text(offset, 4);
    }

    std::string render(const Pieces& pieces) const {
        std::string text;
        for (const Piece& piece : pieces) {
            const bool labelled = labels_.contains(piece.offset);
            switch (piece.kind) {
                case Piece::Kind::kText:
                    text += piece.text;
                    break;
                case Piece::Kind::kTarget:
                    text += target_text(piece.offset);
                    break;
                case Piece::Kind::kSpot:
                    // kSpot puts its label before the following text and kEndSpot after the
                    // preceding text.
                    if (labelled) text += label(piece.offset) + ": ";
                    break;
                case Piece::Kind::kEndSpot:
                    if (labelled) text += " " + label(piece.offset) + ":";
                    break;
            }
        }
        return text;
    }

    ImageParts parts_;
    Decoder decoder_;
    std::vector<Unit> units_;
    std::set<std::uint16_t> labels_;
};

}  // namespace

std::string listing(const std::vector<std::uint8_t>& image) {
    // An image shorter than its header has no fields to read and goes straight to the raw form.
    if (image.size() < kImageHeaderSize) return raw_listing(image);
    return Listing(image).render();
}

std::string raw_listing(const std::vector<std::uint8_t>& image) {
    if (image.size() < kImageHeaderSize) {
        // An empty image still gets a bare .rawimage line, since add_byte_lines writes nothing for
        // no bytes.
        std::string out = image.empty() ? ".rawimage\n" : "";
        add_byte_lines(out, ".rawimage", image);
        return out;
    }
    const ImageParts parts(image);
    std::string out = ".variables " + std::to_string(parts.variables) + "\n";
    if (parts.code_size != parts.code.size()) {
        out += ".codesize " + std::to_string(parts.code_size) + "\n";
    }
    // The raw form writes the data start as a decimal number and only when it is non-zero.
    if (parts.data_start != 0) out += ".datastart " + std::to_string(parts.data_start) + "\n";
    add_byte_lines(out, ".byte", parts.code);
    add_byte_lines(out, ".trailer", parts.trailer);
    return out;
}

}  // namespace kasm
