/*
 * Records the drawing calls of one print document as marks on pages, then renders them with cairo,
 * either into a PDF file or into a PostScript spool file that lp hands to a CUPS queue. CreateDC
 * on Printers chooses a file or a queue target from the options and the driver, device and port it
 * is given. Printers also numbers repeated files within one run. A PrinterDC needs StartDoc before
 * any drawing call and EndDoc to produce output. A queue that cannot be used ends in a PDF
 * fallback file instead.
 */
#include "platform/gdi/printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "platform/kernel/programs.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

constexpr int kUnitsPerInch = 300;
constexpr int kMargin = kUnitsPerInch / 4;
// Cairo sizes surfaces in points, 72 to the inch, so one unit is 0.24 point: an A4 sheet 2480
// units wide becomes 595.2 points, and kFontSize 50 becomes 12 points.
constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
// A 12-point face: 50 units from line to line, 30 units a character.
constexpr int kFontSize = 50;
constexpr int kAscent = 40;
constexpr const char* kFontFile =
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

POINT sheet_of(Paper paper) {
    // A4 is 210 x 297 mm; Letter 8.5 x 11 inches.
    return paper == Paper::Letter ? POINT{2550, 3300} : POINT{2480, 3508};
}

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Builds a face directly from the fixed font file, face index 0, through a fontconfig pattern. The
// caller owns the face, and render destroys it after the last page.
cairo_font_face_t* printer_face() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(kFontFile));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

// Inserts -NUMBER between the stem and the extension: /out/job.pdf with 3 becomes /out/job-3.pdf,
// and out with 2 becomes out-2.
std::string with_number(const std::string& path, int number) {
    const std::filesystem::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(number) + p.extension().string()))
        .string();
}

}  // namespace

Printers::Printers(PrinterOptions options, std::ostream& log)
    : options_(std::move(options)), log_(log) {
    if (options_.start_folder.empty()) {
        std::error_code error;
        options_.start_folder = std::filesystem::current_path(error).string();
    }
}

// Relative names resolve against the start folder, not the directory current at print time.
// Absolute names come back unchanged.
std::string Printers::absolute(const std::string& name) const {
    const std::filesystem::path path(name);
    return path.is_absolute() ? name : (options_.start_folder / path).string();
}

// Counts jobs per path for as long as this object lives. The first job into job.pdf keeps that
// name, and the second gets job-2.pdf, so one run never writes over its own earlier output.
std::string Printers::next_job_file(const std::string& path) {
    const int number = ++jobs_per_file_[path];
    return number == 1 ? path : with_number(path, number);
}

// Checks the disk rather than the job counters, so it also steps past files left by earlier runs.
// The name is only picked, not reserved.
std::string Printers::free_fallback_file() const {
    const std::string first = absolute("kova-print.pdf");
    std::string candidate = first;
    for (int number = 2; std::filesystem::exists(candidate); ++number)
        candidate = with_number(first, number);
    return candidate;
}

bool Printers::queue_exists(const std::string& queue) const {
    std::string answer;
    // The name default matches in any case and needs lpstat -d to succeed and report a system
    // default. Any other queue exists when lpstat -p for it returns zero.
    if (same_text(queue, "default")) {
        return run_to_end({"lpstat", "-d"}, &answer) == 0 &&
               answer.find("system default destination:") != std::string::npos;
    }
    return run_to_end({"lpstat", "-p", queue}, &answer) == 0;
}

std::unique_ptr<PrinterDC> Printers::CreateDC(std::string_view driver, std::string_view device,
                                              std::string_view port) {
    using Target = PrinterDC::Target;
    // A set print_to sends every job into that one file, whatever the driver asks for.
    if (!options_.print_to.empty()) {
        // The constructor is private and reached through friendship, so std::make_unique cannot
        // call it and new is used directly.
        return std::unique_ptr<PrinterDC>(
            new PrinterDC(*this, Target::File, absolute(options_.print_to)));
    }
    // The pdf driver needs a port naming the file, and cups needs a device naming the queue.
    // Missing names and any other driver give a null device context.
    if (same_text(driver, "pdf") && !port.empty())
        return std::unique_ptr<PrinterDC>(
            new PrinterDC(*this, Target::File, absolute(std::string(port))));
    if (same_text(driver, "cups") && !device.empty())
        return std::unique_ptr<PrinterDC>(new PrinterDC(*this, Target::Queue, std::string(device)));
    return nullptr;
}

PrinterDC::PrinterDC(Printers& printers, Target target, std::string name)
    : printers_(printers), target_(target), name_(std::move(name)) {}

int PrinterDC::StartDoc(std::string_view title) {
    if (started_) return -1;
    title_ = title;
    if (target_ == Target::File) {
        file_ = printers_.next_job_file(name_);
        // Refused now rather than after the pages, when the file cannot be written.
        std::FILE* probe = std::fopen(file_.c_str(), "wb");
        // Opening with wb creates the file or empties an existing one. Nothing is written into it
        // until EndDoc renders.
        if (!probe) return -1;
        std::fclose(probe);
    }
    started_ = true;
    // Marks from an earlier document are dropped only here, so after EndDoc they stay in place
    // until the next start.
    pages_.clear();
    page_.clear();
    return 1;
}

BOOL PrinterDC::TextOut(int x, int y, std::string_view text) {
    if (!started_) return 0;
    page_.push_back(Text{POINT{x, y}, std::string(text)});
    return 1;
}

COLORREF PrinterDC::SetPixel(int x, int y, COLORREF color) {
    if (!started_) return static_cast<COLORREF>(-1);
    page_.push_back(Pixel{POINT{x, y}, color});
    return color;
}

BOOL PrinterDC::LineTo(int x, int y) {
    if (!started_) return 0;
    page_.push_back(Line{position_, POINT{x, y}});
    position_ = POINT{x, y};
    return 1;
}

// The page is pushed even when it holds no marks, so two NewFrame calls in a row give a blank
// page.
int PrinterDC::NewFrame() {
    if (!started_) return -1;
    pages_.push_back(std::move(page_));
    page_.clear();
    return 1;
}

BOOL PrinterDC::GetTextMetrics(TEXTMETRIC& metrics) const {
    metrics = TEXTMETRIC{};
    metrics.tmHeight = kFontSize;
    metrics.tmAscent = kAscent;
    metrics.tmDescent = kFontSize - kAscent;
    metrics.tmAveCharWidth = 30;
    metrics.tmMaxCharWidth = 30;
    metrics.tmWeight = FW_NORMAL;
    metrics.tmFirstChar = 0x20;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = '?';
    metrics.tmBreakChar = ' ';
    metrics.tmPitchAndFamily = FF_MODERN;
    metrics.tmCharSet = ANSI_CHARSET;
    metrics.tmDigitizedAspectX = kUnitsPerInch;
    metrics.tmDigitizedAspectY = kUnitsPerInch;
    return 1;
}

POINT PrinterDC::GetPhysPageSize() const {
    return sheet_of(printers_.options_.paper);
}

POINT PrinterDC::printable_size() const {
    const POINT sheet = GetPhysPageSize();
    return POINT{sheet.x - 2 * kMargin, sheet.y - 2 * kMargin};
}

// Draws every finished page, plus the open page when it has marks, onto one surface of the chosen
// paper. The marks themselves are left untouched, so the same document can be rendered again into
// a fallback file.
bool PrinterDC::render(const std::string& path, bool postscript) const {
    const POINT sheet = GetPhysPageSize();
    const double width = sheet.x * kPointsPerUnit;
    const double height = sheet.y * kPointsPerUnit;
    cairo_surface_t* surface = postscript ? cairo_ps_surface_create(path.c_str(), width, height)
                                          : cairo_pdf_surface_create(path.c_str(), width, height);
    if (!postscript) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       ansi_to_utf8(title_).c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "kova");
    }
    cairo_t* cr = cairo_create(surface);
    cairo_font_face_t* face = printer_face();
    std::vector<Page> pages = pages_;
    if (!page_.empty()) pages.push_back(page_);
    for (const Page& page : pages) {
        // The transform is set per page inside save and restore, so scale and translate never pile
        // up across pages. Page coordinates are units measured from the corner of the printable
        // area.
        cairo_save(cr);
        cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
        cairo_translate(cr, kMargin, kMargin);
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, kFontSize);
        cairo_set_line_width(cr, 1);
        for (const Mark& mark : page) {
            if (const auto* text = std::get_if<Text>(&mark)) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                // Marks hold the top of the character cell, so text at y = 100 gets its baseline
                // at 140.
                cairo_move_to(cr, text->at.x, text->at.y + kAscent);
                cairo_show_text(cr, ansi_to_utf8(text->bytes).c_str());
            } else if (const auto* pixel = std::get_if<Pixel>(&mark)) {
                cairo_set_source_rgb(cr, GetRValue(pixel->color) / 255.0,
                                     GetGValue(pixel->color) / 255.0,
                                     GetBValue(pixel->color) / 255.0);
                cairo_rectangle(cr, pixel->at.x, pixel->at.y, 1, 1);
                cairo_fill(cr);
            } else if (const auto* line = std::get_if<Line>(&mark)) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                // Half-unit offsets lay the one-unit black stroke over the unit cells themselves
                // rather than across the border between two of them.
                cairo_move_to(cr, line->from.x + 0.5, line->from.y + 0.5);
                cairo_line_to(cr, line->to.x + 0.5, line->to.y + 0.5);
                cairo_stroke(cr);
            }
        }
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_font_face_destroy(face);
    cairo_destroy(cr);
    // Finishing flushes the output before the status is read, so errors in writing the file show
    // up in ok.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Writes the document as PDF into a new fallback file. With an empty reason the job counts as
// printed and the file is only logged. With a reason, printed is false and the user gets that
// reason plus where the output is kept.
PrintOutcome PrinterDC::end_in_fallback(std::string_view why) {
    file_ = printers_.free_fallback_file();
    if (!render(file_, false)) return {false, "The print job could not be written to " + file_};
    if (why.empty()) {
        printers_.log_ << "kova: print job \"" << ansi_to_utf8(title_) << "\" written to " << file_
                       << "\n";
        return {};
    }
    return {false, std::string(why) + " It is kept in " + file_ + "."};
}

PrintOutcome PrinterDC::end_in_queue() {
    // With queues turned off or an unknown queue, the job goes quietly to a fallback file and
    // still counts as printed.
    if (!printers_.options_.use_queues || !printers_.queue_exists(name_))
        return end_in_fallback("");
    const std::string spool = GetTempFileName("KPS");
    bool printed = !spool.empty() && render(spool, true);
    if (printed) {
        std::vector<std::string> lp = {"lp"};
        // The default queue passes no -d, which leaves the choice to lp. The -- keeps the spool
        // path from being read as an option.
        if (!same_text(name_, "default")) lp.insert(lp.end(), {"-d", name_});
        lp.insert(lp.end(), {"-t", ansi_to_utf8(title_), "--", spool});
        std::string answer;
        printed = run_to_end(lp, &answer) == 0;
    }
    // The spool file is removed whether lp succeeded or not.
    if (!spool.empty()) std::remove(spool.c_str());
    if (printed) return {};
    return end_in_fallback("The printer " + name_ + " refused the print job.");
}

PrintOutcome PrinterDC::EndDoc() {
    if (!started_) return {false, {}};
    // Cleared first, so a second EndDoc finds no document even when this one failed.
    started_ = false;
    if (target_ == Target::Queue) return end_in_queue();
    if (!render(file_, false)) return {false, "The print job could not be written to " + file_};
    return {};
}

}  // namespace platform
