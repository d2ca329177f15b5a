// The CodeBlock as it is assembled: bytes, labels and the references still to fill in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/kasm/kasm.h"

namespace kasm {

// A CodeBlock offset given as a label or a number.
struct Target {
    std::string label;  // empty: `number` is the offset
    std::uint16_t number = 0;
};

class CodeBuilder {
  public:
    std::size_t offset() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void word(std::uint16_t value);
    void dword(std::uint32_t value);
    void qword(std::uint64_t value);
    void patch_word(std::size_t at, std::uint16_t value);
    // A u16 holding `target`, filled in by resolve_references().
    void reference(const Target& target, int line);

    // Throws SyntaxError when the label exists already.
    void define_label(const std::string& name);
    // The offset of `target`, or nullopt and a diagnostic when its label is undefined.
    std::optional<std::uint16_t> resolve(const Target& target, int line,
                                         std::vector<Diagnostic>& errors) const;
    void resolve_references(std::vector<Diagnostic>& errors);

  private:
    struct Reference {
        std::size_t at;
        Target target;
        int line;
    };

    std::vector<std::uint8_t> bytes_;
    std::map<std::string, std::size_t> labels_;
    std::vector<Reference> references_;
};

}  // namespace kasm
