#include "tools/kasm/kasm.h"
#include "tools/kasm/listing.h"

namespace kasm {

std::string disassemble(const std::vector<std::uint8_t>& image) {
    // The readable listing should always read back to `image`; the raw one does by construction.
    std::string text = listing(image);
    const AssembleResult check = assemble(text);
    if (check.ok() && check.image == image) return text;
    return raw_listing(image);
}

}  // namespace kasm
