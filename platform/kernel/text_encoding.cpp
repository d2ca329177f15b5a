#include "platform/kernel/text_encoding.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

// Code points of the bytes 0x80 to 0x9F; the five unassigned bytes map to themselves.
constexpr std::array<char32_t, 32> kAnsiHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Indexed directly by byte; all 256 entries are filled, so lookups need no range check.
constexpr std::array<char32_t, 256> kOemCodePoints = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Latin-1 letters 0xC0 to 0xFF without their accents.
constexpr std::string_view kUnaccented =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

// Writes one code point as 1 to 4 bytes by size class; U+00E9 is below 0x800, so it becomes 0xC0|3
// = 0xC3, then 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `at`, moving past it; malformed bytes give U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    // The caller must keep at below text.size(). The lead's top bits give the continuation count;
    // 0x80 to 0xBF and 0xF8 to 0xFF fit no class and give U+FFFD, consuming only that byte.
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) return 0xFFFD;
    // 0x3F >> extra keeps the lead's payload bits: 5 for two-byte, 4 for three, 3 for four.
    // Tracing C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A missing or non-continuation byte ends the sequence without being consumed, so it
        // starts the next decode.
        if (at >= text.size() || (static_cast<std::uint8_t>(text[at]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        code = (code << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3F);
    }
    return code;
}

template <typename ToUnicode>
std::string to_utf8(std::string_view bytes, ToUnicode to_unicode) {
    std::string out;
    // Each input byte gives at least one output byte, so the size is a lower bound.
    out.reserve(bytes.size());
    for (char ch : bytes)
        append_utf8(out, to_unicode(static_cast<std::uint8_t>(ch)));
    return out;
}

template <typename ToUnicode>
std::optional<std::uint8_t> byte_of(char32_t code, ToUnicode to_unicode) {
    // Linear search over all 256 bytes; when several bytes map to one code point, the lowest wins.
    for (int byte = 0; byte < 256; ++byte) {
        if (to_unicode(static_cast<std::uint8_t>(byte)) == code) {
            return static_cast<std::uint8_t>(byte);
        }
    }
    return std::nullopt;
}

// A stand-in for a line-drawing or block character that has no exact match.
std::uint8_t drawing_stand_in(char32_t code) {
    // Unicode box drawing is U+2500 to U+257F and block elements U+2580 to U+259F; the single and
    // double horizontals become '-', the verticals '|', other box pieces '+', blocks '#'.
    if (code == 0x2500 || code == 0x2550) return '-';
    if (code == 0x2502 || code == 0x2551) return '|';
    if (code >= 0x2500 && code <= 0x257F) return '+';
    if (code >= 0x2580 && code <= 0x259F) return '#';
    return '?';
}

}  // namespace

char32_t ansi_to_unicode(std::uint8_t byte) {
    // Outside 0x80 to 0x9F the byte is its own code point, as in Latin-1.
    return (byte >= 0x80 && byte <= 0x9F) ? kAnsiHighControls[byte - 0x80] : char32_t{byte};
}

char32_t oem_to_unicode(std::uint8_t byte) {
    return kOemCodePoints[byte];
}

std::string ansi_to_utf8(std::string_view ansi) {
    return to_utf8(ansi, ansi_to_unicode);
}

std::string oem_to_utf8(std::string_view oem) {
    return to_utf8(oem, oem_to_unicode);
}

std::uint8_t oem_upper(std::uint8_t byte) {
    // Only the eight bytes listed have capitals here; every other byte, accented or not, comes
    // back as it is.
    if (byte >= 'a' && byte <= 'z') return static_cast<std::uint8_t>(byte - 'a' + 'A');
    switch (byte) {
        case 0x81:
            return 0x9A;  // u diaeresis
        case 0x82:
            return 0x90;  // e acute
        case 0x84:
            return 0x8E;  // a diaeresis
        case 0x86:
            return 0x8F;  // a ring
        case 0x87:
            return 0x80;  // c cedilla
        case 0x91:
            return 0x92;  // ae
        case 0x94:
            return 0x99;  // o diaeresis
        case 0xA4:
            return 0xA5;  // n tilde
        default:
            return byte;
    }
}

std::string oem_name_to_utf8(std::string_view oem) {
    return to_utf8(
        oem, [](std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : oem_to_unicode(byte); });
}

std::optional<std::string> utf8_name_to_oem(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = next_code_point(utf8, at);
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        // The upper half only: the lower half's screen symbols are not name characters.
        const auto byte = byte_of(
            code, [](std::uint8_t b) { return b < 0x80 ? char32_t{0xFFFF} : oem_to_unicode(b); });
        // One character with no byte fails the whole name instead of leaving a lossy substitute.
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string utf8_to_ansi(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = next_code_point(utf8, at);
        // Each decoded code point gives exactly one byte, '?' when no byte maps to it.
        out += static_cast<char>(byte_of(code, ansi_to_unicode).value_or('?'));
    }
    return out;
}

std::uint8_t ansi_to_oem(std::uint8_t byte) {
    if (byte < 0x80) return byte;
    // Tried in order: the same character in OEM, then for 0xC0 to 0xFF the plain letter from
    // kUnaccented, so 0xC9 takes kUnaccented[9], 'E'; 0x80 to 0xBF without an exact match give
    // '?'.
    if (auto same = byte_of(ansi_to_unicode(byte), oem_to_unicode)) return *same;
    if (byte >= 0xC0) {
        const auto plain = static_cast<std::uint8_t>(kUnaccented[byte - 0xC0]);
        return byte_of(plain, oem_to_unicode).value_or('?');
    }
    return '?';
}

std::uint8_t oem_to_ansi(std::uint8_t byte) {
    if (byte < 0x80) return byte;
    const char32_t code = oem_to_unicode(byte);
    if (auto same = byte_of(code, ansi_to_unicode)) return *same;
    // Without an exact match, drawing_stand_in picks '-', '|', '+', '#' or '?'.
    return drawing_stand_in(code);
}

void AnsiToOem(std::string& text) {
    // Byte for byte in place, so the length never changes.
    for (char& ch : text)
        ch = static_cast<char>(ansi_to_oem(static_cast<std::uint8_t>(ch)));
}

void OemToAnsi(std::string& text) {
    for (char& ch : text)
        ch = static_cast<char>(oem_to_ansi(static_cast<std::uint8_t>(ch)));
}

}  // namespace platform
