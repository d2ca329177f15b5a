/*
 * Lists the entries of one host folder that fit a DOS wildcard pattern. find_dos_matches splits
 * the pattern at folder_length and resolves the folder part through resolve_dos_name. It converts
 * each host name to code page 437 and then to its upper-case 8.3 form. It keeps the names that
 * matches_8_3 accepts, comparing pattern and name as padded 11-character strings.
 */
#include "platform/kernel/dos_search.h"

#include <algorithm>
#include <filesystem>

#include "platform/kernel/dos_names.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// DOS punctuation allowed in a name besides upper-case letters, digits and bytes from 0x80 up.
constexpr std::string_view kSpecialCharacters = "!#$%&'()-@^_`{}~";

bool name_character(std::uint8_t ch) {
    return ch >= 0x80 || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           kSpecialCharacters.find(static_cast<char>(ch)) != std::string_view::npos;
}

// One part of the 11-character form: '*' becomes '?' to the end, blanks pad it.
std::string padded_part(std::string_view part, std::size_t width) {
    std::string out;
    for (char ch : part) {
        if (out.size() == width) break;
        if (ch == '*') {
            out.resize(width, '?');
            break;
        }
        out += static_cast<char>(oem_upper(static_cast<std::uint8_t>(ch)));
    }
    // Blank padding turns a dotless "*" into eight '?' and three blanks, so it only matches names
    // that have no extension.
    out.resize(width, ' ');
    return out;
}

std::string eleven_characters(std::string_view name) {
    // "." and ".." contain a dot but are whole names; splitting them at it would leave an empty
    // base.
    if (name == "." || name == "..") return padded_part(name, 11);
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    return padded_part(base, 8) + padded_part(extension, 3);
}

}  // namespace

// "A:\DIR\*.TXT" gives 7, "C:*.TXT" gives 2, "*.TXT" gives 0.
std::size_t folder_length(std::string_view name) {
    const auto separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos) return separator + 1;
    return (name.size() >= 2 && name[1] == ':') ? 2 : 0;
}

bool has_wildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string dos_8_3_name(std::string_view name) {
    std::string upper;
    for (char ch : name)
        upper += static_cast<char>(oem_upper(static_cast<std::uint8_t>(ch)));
    const auto dot = upper.find('.');
    const std::size_t base = dot == std::string::npos ? upper.size() : dot;
    const std::size_t extension = dot == std::string::npos ? 0 : upper.size() - dot - 1;
    // Rejects "LONGNAME1.TXT" (base of 9), "A.TEXT" (extension of 4) and ".PROFILE" (empty base);
    // the next line rejects "FOO.".
    if (base < 1 || base > 8 || extension > 3) return {};
    if (dot != std::string::npos && extension == 0) return {};
    // Only the first dot is skipped, so a second dot fails name_character and the whole name is
    // rejected.
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (i != dot && !name_character(static_cast<std::uint8_t>(upper[i]))) return {};
    }
    return upper;
}

bool matches_8_3(std::string_view pattern, std::string_view name) {
    const std::string want = eleven_characters(pattern);
    const std::string have = eleven_characters(name);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

std::vector<DosDirEntry> find_dos_matches(std::string_view pattern, const DriveMap& drives,
                                          const DosDirectories& dirs) {
    // Anything after a zero byte is not part of the pattern.
    pattern = pattern.substr(0, pattern.find('\0'));
    const std::size_t split = folder_length(pattern);
    const std::string_view last = pattern.substr(split);
    const ResolvedName folder = resolve_dos_name(pattern.substr(0, split), drives, dirs);
    std::vector<DosDirEntry> found;
    if (folder.error != 0) return found;
    std::error_code error;
    for (fs::directory_iterator it(folder.path, error), end; !error && it != end;
         it.increment(error)) {
        // Host names with no code page 437 form are left out, and so are names whose 8.3 form
        // comes out empty.
        const auto oem = utf8_name_to_oem(it->path().filename().string());
        if (!oem) continue;
        std::string name = dos_8_3_name(*oem);
        if (name.empty() || !matches_8_3(last, name)) continue;
        std::error_code kind_error;
        // An entry whose type cannot be read is listed as a file.
        found.push_back({std::move(name), it->path().string(), it->is_directory(kind_error)});
    }
    // An error while reading the folder drops the entries already found too.
    if (error) return {};
    // The directory iterator never yields "." and "..", so they are added here except at a drive's
    // root; "*.*" becomes all '?' and matches both.
    if (!folder.below_root.empty()) {
        for (std::string_view special : {".", ".."}) {
            if (!matches_8_3(last, special)) continue;
            found.push_back(
                {std::string(special), (fs::path(folder.path) / special).string(), true});
        }
    }
    // Plain byte order of the upper-case names.
    std::sort(found.begin(), found.end(),
              [](const DosDirEntry& a, const DosDirEntry& b) { return a.name < b.name; });
    return found;
}

}  // namespace platform
