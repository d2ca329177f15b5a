// The printer: a device context of 300 units an inch whose pages become a PDF file or a
// PostScript job for a CUPS queue (through `lp`). Origin at the top left of the
// printable area, a quarter inch inside each edge of the sheet; the font is a fixed-pitch
// 12-point face, and printed text stays text.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

enum class Paper { A4, Letter };

struct PrinterOptions {
    std::string start_folder;  // relative PDF names and fallback files; empty: the current one
    std::string print_to;      // every job into this PDF file, when set
    bool use_queues = true;    // false: a queue's jobs become PDF files instead
    Paper paper = Paper::A4;
};

// How a document ended; `message` is for the user when it is not empty.
struct PrintOutcome {
    bool printed = true;
    std::string message;
};

class PrinterDC;

// The printers of one run; it names the files its jobs go to.
class Printers {
  public:
    Printers(PrinterOptions options, std::ostream& log);

    // Driver "pdf" (port: the PDF file) or "cups" (device: a queue, "default" the
    // system's); none for any other driver.
    std::unique_ptr<PrinterDC> CreateDC(std::string_view driver, std::string_view device,
                                        std::string_view port);
    void set_paper(Paper paper) { options_.paper = paper; }

  private:
    friend class PrinterDC;
    std::string absolute(const std::string& name) const;
    // The file's own name for the run's first job into it, then NAME-2, NAME-3...
    std::string next_job_file(const std::string& path);
    // The first of kova-print.pdf, kova-print-2.pdf... that does not exist yet.
    std::string free_fallback_file() const;
    bool queue_exists(const std::string& queue) const;

    PrinterOptions options_;
    std::ostream& log_;
    std::map<std::string, int> jobs_per_file_;
};

class PrinterDC {
  public:
    // Negative when the document cannot be started.
    int StartDoc(std::string_view title);
    BOOL TextOut(int x, int y, std::string_view text);  // Windows-1252 bytes
    COLORREF SetPixel(int x, int y, COLORREF color);
    void MoveTo(int x, int y) { position_ = POINT{x, y}; }
    BOOL LineTo(int x, int y);  // with a black pen one unit wide
    int NewFrame();
    PrintOutcome EndDoc();
    BOOL GetTextMetrics(TEXTMETRIC& metrics) const;
    // The sheet, in units.
    POINT GetPhysPageSize() const;
    // The printable area: the sheet less a quarter inch at each edge.
    POINT printable_size() const;

  private:
    friend class Printers;
    enum class Target { File, Queue };
    PrinterDC(Printers& printers, Target target, std::string name);

    struct Text {
        POINT at;
        std::string bytes;
    };
    struct Pixel {
        POINT at;
        COLORREF color;
    };
    struct Line {
        POINT from;
        POINT to;
    };
    using Mark = std::variant<Text, Pixel, Line>;
    using Page = std::vector<Mark>;

    bool render(const std::string& path, bool postscript) const;
    PrintOutcome end_in_fallback(std::string_view why);
    PrintOutcome end_in_queue();

    Printers& printers_;
    Target target_;
    std::string name_;  // the file, or the queue
    std::string title_;
    std::string file_;  // the file this document goes to
    bool started_ = false;
    std::vector<Page> pages_;
    Page page_;
    POINT position_;
};

}  // namespace platform
