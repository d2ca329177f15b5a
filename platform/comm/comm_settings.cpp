/*
 * Parses a serial-port settings string into the speed, parity, data-bit and stop-bit fields of a
 * DCB. BuildCommDCB removes the port name with after_port_name and splits the rest on commas with
 * fields_of. Each field goes to its own parser. An empty or absent parity, data or stop field
 * takes a default: even parity, 7 data bits and one stop bit. The DCB is written only after all
 * four values parse, so a rejected field leaves it as it was.
 */
#include "platform/comm/comm_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// These speeds can also be written as their first two digits. Each two-digit prefix differs from
// the others, so the first match in the scan is the only one.
constexpr std::array<std::uint32_t, 9> kSpeeds = {110,  150,  300,  600,  1200,
                                                  2400, 4800, 9600, 19200};
// These speeds are accepted only when written in full; the two-digit scan never looks at them.
constexpr std::array<std::uint32_t, 3> kFastSpeeds = {38400, 57600, 115200};

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint32_t> speed_of(std::string_view text) {
    // Allowing only digits keeps stoul from throwing, and the six-digit limit keeps the value
    // within 32 bits. For example, "96" matches nothing exactly, but "9600" starts with "96", so
    // the result is 9600. "115200" falls through to the fast list, and "57" is rejected.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto value = static_cast<std::uint32_t>(std::stoul(std::string(text)));
    for (std::uint32_t speed : kSpeeds) {
        // Two digits stand for a speed that starts with them (96 for 9600).
        if (value == speed || (text.size() == 2 && std::to_string(speed).substr(0, 2) == text))
            return speed;
    }
    if (std::find(kFastSpeeds.begin(), kFastSpeeds.end(), value) != kFastSpeeds.end()) return value;
    return std::nullopt;
}

std::optional<std::uint8_t> parity_of(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    switch (std::toupper(static_cast<unsigned char>(text[0]))) {
        case 'N':
            return NOPARITY;
        case 'O':
            return ODDPARITY;
        case 'E':
            return EVENPARITY;
        case 'M':
            return MARKPARITY;
        case 'S':
            return SPACEPARITY;
        default:
            return std::nullopt;
    }
}

std::optional<std::uint8_t> data_bits_of(std::string_view text) {
    // Only the single characters '5' to '8' are accepted; the digit is converted to its value.
    if (text.size() != 1 || text[0] < '5' || text[0] > '8') return std::nullopt;
    return static_cast<std::uint8_t>(text[0] - '0');
}

std::optional<std::uint8_t> stop_bits_of(std::string_view text) {
    if (text == "1") return ONESTOPBIT;
    if (text == "1.5") return ONE5STOPBITS;
    if (text == "2") return TWOSTOPBITS;
    return std::nullopt;
}

// Drops "COMn" and an optional colon; none when the text names no port.
std::optional<std::string_view> after_port_name(std::string_view text) {
    text = trim(text);
    if (text.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return std::nullopt;
    }
    // Only a single port digit is allowed. In "COM10" the '0' is neither a colon nor a space, so
    // that text is rejected.
    if (text[3] < '1' || text[3] > '9') return std::nullopt;
    text.remove_prefix(4);
    if (!text.empty() && text.front() == ':')
        text.remove_prefix(1);
    else if (!text.empty() && text.front() != ' ')
        return std::nullopt;
    return trim(text);
}

// The result always holds at least one field. Empty text gives one empty field, and "96,,8" gives
// an empty second field, which then takes its default.
std::vector<std::string_view> fields_of(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = text.find(',');
        fields.push_back(trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

int BuildCommDCB(std::string_view settings, DCB& dcb) {
    const auto rest = after_port_name(settings);
    if (!rest) return -1;
    const auto fields = fields_of(*rest);
    // The speed, parity, data and stop fields are at most four.
    if (fields.size() > 4) return -1;
    // Missing trailing fields read as empty and take their defaults. An empty speed field still
    // fails, because speed_of rejects empty text.
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view{}; };

    const auto speed = speed_of(field(0));
    const auto parity = field(1).empty() ? std::optional(EVENPARITY) : parity_of(field(1));
    const auto data = field(2).empty() ? std::optional<std::uint8_t>(7) : data_bits_of(field(2));
    const auto stop = field(3).empty() ? std::optional(ONESTOPBIT) : stop_bits_of(field(3));
    if (!speed || !parity || !data || !stop) return -1;
    dcb.BaudRate = *speed;
    dcb.Parity = *parity;
    dcb.ByteSize = *data;
    dcb.StopBits = *stop;
    return 0;
}

}  // namespace platform
