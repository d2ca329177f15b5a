/*
 * Runs pdftotext with -bbox and scans its HTML-like output with one regex that matches either a
 * page tag or a word tag, in document order. Each page tag opens a new PdfPage, and each word goes
 * to the latest page with its XML entities turned back into characters.
 */
#include "tests/support/pdf_text.h"

#include <regex>

#include "platform/kernel/programs.h"

namespace kova::testing {

std::vector<PdfPage> pdf_pages(const std::string& path) {
    std::string html;
    if (platform::run_to_end({"pdftotext", "-q", "-bbox", path, "-"}, &html) != 0) return {};
    std::vector<PdfPage> pages;
    static const std::regex page_or_word(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"
        R"re(|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), page_or_word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Group 1 matches only for a page tag. A word before any page tag is dropped.
        if (m[1].matched) {
            pages.push_back(PdfPage{std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!pages.empty()) {
            std::string text = m[5];
            for (auto [entity, plain] : {std::pair{"&amp;", "&"}, std::pair{"&lt;", "<"},
                                         std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}}) {
                for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
                    text.replace(at, std::string(entity).size(), plain);
            }
            pages.back().words.push_back(PdfWord{text, std::stod(m[3]), std::stod(m[4])});
        }
    }
    return pages;
}

}  // namespace kova::testing
