// What poppler's pdftotext finds in a PDF file: the words with their boxes, page by page.
#pragma once

#include <string>
#include <vector>

namespace kova::testing {

struct PdfWord {
    std::string text;  // UTF-8
    double x = 0;      // left edge, in points from the sheet's left edge
    double y = 0;      // top edge, in points from the sheet's top
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
};

// Empty when the file cannot be read as a PDF.
std::vector<PdfPage> pdf_pages(const std::string& path);

}  // namespace kova::testing
