/*
 * Reads and edits INI text without building a tree from it. split_lines cuts the text into lines
 * that keep their byte offsets and classifies each one as a section header, an entry or other.
 * find_section then gives the index range of the first section with a matching name. The readers
 * walk that range, and ini_with_value edits a copy of the text at the stored offsets, so every
 * other byte stays as it was.
 */
#include "platform/kernel/ini_text.h"

#include <algorithm>

namespace platform {
namespace {

enum class LineKind { Other, Section, Entry };

// One line of the text: its content [begin, end) and where the next line starts.
struct IniLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    LineKind kind = LineKind::Other;
    // name and value point into the text given to split_lines and must not outlive it.
    std::string_view name;   // section name or key, blanks dropped
    std::string_view value;  // entries only, blanks dropped, quotes kept
};

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool same_name(std::string_view a, std::string_view b) {
    const auto upper = [](char ch) {
        // ASCII letters only; bytes from 0x80 up must match exactly.
        return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

void classify(IniLine& line, std::string_view content) {
    const std::string_view body = trimmed(content);
    // Blank lines and ';' comments stay Other; they never end a section and count as part of the
    // one before them.
    if (body.empty() || body.front() == ';') return;
    if (body.front() == '[') {
        const auto close = body.find(']');
        // A '[' line without ']' is Other, not a header; anything after ']' is ignored.
        if (close == std::string_view::npos) return;
        line.kind = LineKind::Section;
        line.name = trimmed(body.substr(1, close - 1));
        return;
    }
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const auto equals = body.find('=');
    if (equals == std::string_view::npos) return;
    line.name = trimmed(body.substr(0, equals));
    // A line like "=x" has no key and is not an entry.
    if (line.name.empty()) return;
    line.kind = LineKind::Entry;
    line.value = trimmed(body.substr(equals + 1));
}

std::vector<IniLine> split_lines(std::string_view text) {
    std::vector<IniLine> lines;
    for (std::size_t at = 0; at < text.size();) {
        IniLine line;
        line.begin = at;
        const auto feed = text.find('\n', at);
        // A last line without LF ends at the end of the text, with next equal to end.
        line.next = feed == std::string_view::npos ? text.size() : feed + 1;
        line.end = feed == std::string_view::npos ? text.size() : feed;
        // A CR before the LF is kept out of the content but stays in the bytes between end and
        // next.
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        classify(line, text.substr(line.begin, line.end - line.begin));
        lines.push_back(line);
        at = line.next;
    }
    return lines;
}

std::string unquoted(std::string_view value) {
    // Only a matching pair is removed: "'x'" gives x, while "\"x'" stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The lines of the first section with this name: [first, last) indexes, header excluded.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t first = 0;
    std::size_t last = 0;
};

std::optional<SectionSpan> find_section(const std::vector<IniLine>& lines,
                                        std::string_view section) {
    section = trimmed(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !same_name(lines[i].name, section)) continue;
        SectionSpan span{i, i + 1, i + 1};
        // The section runs to the next header of any name, so a later header with the same name is
        // never read.
        while (span.last < lines.size() && lines[span.last].kind != LineKind::Section)
            ++span.last;
        return span;
    }
    return std::nullopt;
}

std::string_view line_end_of(std::string_view text) {
    const auto feed = text.find('\n');
    // A text without any LF gets "\n".
    return (feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r') ? "\r\n" : "\n";
}

bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const auto has_line_end = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    // Any of these would make the written line read back as a different section or key, or as none
    // at all.
    if (has_line_end(section) || has_line_end(key) || has_line_end(value)) return false;
    if (section.empty() || key.empty()) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos) return false;
    return key.front() != ';' && key.front() != '[';
}

}  // namespace

std::optional<std::string> ini_value(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const auto lines = split_lines(text);
    const auto span = find_section(lines, section);
    if (!span) return std::nullopt;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const IniLine& line = lines[i];
        if (line.kind == LineKind::Entry && same_name(line.name, trimmed(key))) {
            return unquoted(line.value);
        }
    }
    return std::nullopt;
}

std::vector<IniEntry> ini_section(std::string_view text, std::string_view section) {
    std::vector<IniEntry> entries;
    const auto lines = split_lines(text);
    const auto span = find_section(lines, section);
    if (!span) return entries;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const IniLine& line = lines[i];
        if (line.kind != LineKind::Entry) continue;
        // Compared without case, so "Key" after "KEY" is dropped.
        const bool seen = std::any_of(entries.begin(), entries.end(), [&](const IniEntry& e) {
            return same_name(e.key, line.name);
        });
        if (!seen) entries.push_back({std::string(line.name), unquoted(line.value)});
    }
    return entries;
}

std::optional<std::string> ini_with_value(std::string_view text, std::string_view section,
                                          std::string_view key, std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    if (!writable(section, key, value)) return std::nullopt;
    const std::string_view eol = line_end_of(text);
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::string out(text);
    const auto lines = split_lines(text);
    const auto span = find_section(lines, section);
    if (!span) {
        // Ends an unterminated last line before the new section is appended.
        if (!out.empty() && out.back() != '\n') out += eol;
        out += "[" + std::string(section) + "]" + std::string(eol) + entry + std::string(eol);
        return out;
    }
    // Starting at the header puts a new key directly after the header when the section has no
    // entries.
    std::size_t after = span->header;
    for (std::size_t i = span->first; i < span->last; ++i) {
        const IniLine& line = lines[i];
        if (line.kind != LineKind::Entry) continue;
        if (same_name(line.name, key)) {
            // Only [begin, end) is replaced, so the line keeps its own line end.
            out.replace(line.begin, line.end - line.begin, entry);
            return out;
        }
        // Tracks the last entry, so comments and blank lines after it stay below the new entry.
        after = i;
    }
    const IniLine& anchor = lines[after];
    // A last line without LF gets the line end before the new entry: "[S]\na=1" becomes
    // "[S]\na=1\nb=2".
    const bool anchor_ended = anchor.next > anchor.end;
    const std::string inserted = anchor_ended ? entry + std::string(eol) : std::string(eol) + entry;
    out.insert(anchor.next, inserted);
    return out;
}

}  // namespace platform
