#include "screen/screen_text.h"

#include <algorithm>

#include "platform/kernel/text_encoding.h"
#include "screen/text_screen.h"

namespace kova {

std::string screen_text(const TextScreenState& screen) {
    std::string text;
    std::size_t written = 0;  // the length up to the last row that is not empty
    const int rows = std::clamp<int>(screen.LastRow, 0, kTextRows);
    for (int row = 0; row < rows; ++row) {
        const auto* cells = screen.TextBuffer.data() + row * kTextColumns;
        std::string line(cells, cells + kTextColumns);
        // A 0 byte shows as an empty cell.
        std::replace(line.begin(), line.end(), '\0', ' ');
        line.erase(line.find_last_not_of(' ') + 1);
        text += platform::oem_to_utf8(line);
        if (!line.empty()) written = text.size() + 1;
        text += '\n';
    }
    text.resize(written);
    return text;
}

}  // namespace kova
