/*
 * Builds the CodeBlock bytes in little-endian order and keeps label offsets. It also remembers
 * where label references were written, so resolve_references can patch them once all labels are
 * defined.
 */
#include "tools/kasm/code_builder.h"

#include "tools/kasm/lexer.h"

namespace kasm {

void CodeBuilder::word(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value & 0xFF));
    // Low byte first: word(0x1234) emits 34 12; dword and qword split their values the same way.
    byte(static_cast<std::uint8_t>(value >> 8));
}

void CodeBuilder::dword(std::uint32_t value) {
    word(static_cast<std::uint16_t>(value & 0xFFFF));
    word(static_cast<std::uint16_t>(value >> 16));
}

void CodeBuilder::qword(std::uint64_t value) {
    dword(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    dword(static_cast<std::uint32_t>(value >> 32));
}

void CodeBuilder::patch_word(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void CodeBuilder::reference(const Target& target, int line) {
    references_.push_back({offset(), target, line});
    // Writes target.number now; for a label target this is only a placeholder that is replaced
    // later.
    word(target.number);
}

void CodeBuilder::define_label(const std::string& name) {
    // A duplicate name throws and keeps the first offset.
    if (!labels_.emplace(name, offset()).second) {
        throw SyntaxError("label \"" + name + "\" is defined twice");
    }
}

std::optional<std::uint16_t> CodeBuilder::resolve(const Target& target, int line,
                                                  std::vector<Diagnostic>& errors) const {
    if (target.label.empty()) return target.number;
    const auto found = labels_.find(target.label);
    if (found == labels_.end()) {
        errors.push_back({line, "undefined label \"" + target.label + "\""});
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(found->second);
}

void CodeBuilder::resolve_references(std::vector<Diagnostic>& errors) {
    for (const Reference& reference : references_) {
        if (const auto value = resolve(reference.target, reference.line, errors)) {
            // A reference to an undefined label keeps its placeholder, and each such use adds its
            // own error.
            patch_word(reference.at, *value);
        }
    }
}

}  // namespace kasm
