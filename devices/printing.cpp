/*
 * Collects LPRINT output in the PrintFile and prints that file as one printer job. op_lprint,
 * op_lprint_using and op_lprint_end append text, tabs and line ends to rt.print_file and keep its
 * column in OutputColumn[kPrintFileSlot]; op_lprint also sets ReceivedOutput. op_send_print_file
 * and print_at_end close the file and, when output was received, run print_pass. print_pass opens
 * the printer named by the profile's Device entry and draws each line one line height below the
 * last. Form feeds and escape commands move the text. After SEND the file is opened again,
 * appending when the pass failed so its text is kept.
 */
#include "devices/printing.h"

#include <cstdio>
#include <memory>
#include <string>

#include "devices/device_runtime.h"
#include "devices/file_table.h"
#include "devices/handlers.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/number_format.h"
#include "interpreter/run_loop.h"
#include "platform/kernel/profile.h"
#include "screen/format_using.h"

namespace kova {
namespace {

using platform::MB_ICONQUESTION;

// Code bytes that op_lprint checks after each item: another item follows, a tab is to be written,
// or the statement ends with a line end.
constexpr std::uint8_t kLprintItem = 57;
constexpr std::uint8_t kTabMarker = 56;
constexpr std::uint8_t kLineEnd = 55;
// A line starting with one of these characters is read by print_pass as a page break or an escape
// command, not as text.
constexpr char kFormFeed = 12;
constexpr char kEscape = 27;
// Tab stops of the printed text, used by expand_tabs.
constexpr int kTabWidth = 8;

// Deleter that closes the opened print file on every return from print_pass.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returns null when the profile names no Device, and callers then report that nothing can be
// printed. A Paper entry of exactly six characters starting with L or l, such as "Letter", selects
// Letter; any other value, or none, selects A4.
std::unique_ptr<platform::PrinterDC> create_printer(DeviceRuntime& rt) {
    const std::string entry = platform::GetProfileString("windows", "Device").value_or("");
    if (entry.empty()) return nullptr;
    const auto paper = platform::GetProfileString("Devices", "Paper").value_or("");
    rt.platform.printers().set_paper(paper.size() == 6 && (paper[0] == 'L' || paper[0] == 'l')
                                         ? platform::Paper::Letter
                                         : platform::Paper::A4);
    const DeviceEntry parts = split_device_entry(entry);
    // The entry lists the device name first, but CreateDC takes the driver first.
    return rt.platform.printers().CreateDC(parts.driver, parts.device, parts.port);
}

// Text lines that fit the printable area: line 1 sits a line down, so one fewer.
int lines_per_page(const platform::PrinterDC& dc) {
    platform::TEXTMETRIC metrics;
    dc.GetTextMetrics(metrics);
    const int line_height = metrics.tmHeight + metrics.tmExternalLeading;
    // For example, a printable height of 1000 with a line height of 50 gives 20 - 1 = 19 lines. A
    // zero line height gives 0 and avoids dividing by zero.
    return line_height > 0 ? dc.printable_size().y / line_height - 1 : 0;
}

// Tabs advance to the next multiple of eight columns.
std::string expand_tabs(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Pads to the next stop from the output length so far, so "ab\tc" gets 6 blanks and "c"
        // lands in column 8.
        if (ch == '\t')
            out.append(kTabWidth - out.size() % kTabWidth, ' ');
        else
            out += ch;
    }
    return out;
}

void box(DeviceRuntime& rt, std::string_view text, std::string_view caption, platform::UINT type) {
    rt.platform.user().MessageBox(rt.host.MainWindow, text, caption, type);
}

}  // namespace

// Splits at the first two commas only, so "HP , pcl , LPT1:" gives "HP", "pcl" and "LPT1:", and a
// third comma stays in the port. Parts with no comma before them stay empty. The views point into
// entry, so entry must outlive the result.
DeviceEntry split_device_entry(std::string_view entry) {
    // Blanks around each part are no part of the name.
    const auto trimmed = [](std::string_view part) {
        const auto first = part.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string_view{};
        // A part made only of blanks becomes empty.
        return part.substr(first, part.find_last_not_of(' ') - first + 1);
    };
    DeviceEntry parts;
    const auto first = entry.find(',');
    parts.device = trimmed(entry.substr(0, first));
    if (first == std::string_view::npos) return parts;
    std::string_view rest = entry.substr(first + 1);
    const auto second = rest.find(',');
    parts.driver = trimmed(rest.substr(0, second));
    if (second == std::string_view::npos) return parts;
    parts.port = trimmed(rest.substr(second + 1));
    return parts;
}

bool print_pass(DeviceRuntime& rt, const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        box(rt, "Cannot print 'print file'!", "OPENING PRINT FILE", MB_ICONQUESTION);
        return false;
    }
    auto dc = create_printer(rt);
    if (!dc) {
        box(rt, "Cannot print 'print file'!", "PREPARING", MB_ICONQUESTION);
        return false;
    }
    if (dc->StartDoc("Application: " + rt.program.ProgramFileName) < 0) {
        box(rt, "Unable to start print job!", "", MB_ICONQUESTION);
        return false;
    }
    platform::TEXTMETRIC metrics;
    dc->GetTextMetrics(metrics);
    const int line_height = metrics.tmHeight + metrics.tmExternalLeading;
    const int char_width = metrics.tmAveCharWidth;
    const int per_page = lines_per_page(*dc);
    // Rows count from 1 and are drawn at line * line_height, which keeps row 1 one line below the
    // top, as lines_per_page assumes. x is the left edge in device units.
    int line = 1;
    int x = 1;
    bool bold = false;
    char buffer[256];
    // fgets takes at most 254 characters, so a longer line arrives in pieces and each piece is
    // printed as its own line.
    while (std::fgets(buffer, 255, file.get())) {
        const std::string raw(buffer);
        std::string_view text(raw);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        if (!raw.empty() && raw[0] == kFormFeed) {
            // The form feed line itself prints nothing. Pushing line past per_page makes the check
            // below start a new page.
            line = per_page + 1;
        } else if (!raw.empty() && raw[0] == kEscape) {
            const char command = raw.size() > 1 ? raw[1] : 0;
            if (command == '0') {
                x = 1;
            } else if (command == '1') {
                // A column byte of 10 is also the line's end.
                line = raw.size() > 2 ? static_cast<signed char>(raw[2]) : 0;
                const int column = raw.size() > 3 ? static_cast<signed char>(raw[3]) : 0;
                // For example, column 5 with an average character width of 8 gives x = 33. Column
                // 1 goes back to the left edge at 1.
                x = (column - 1) * char_width + 1;
            } else if (command == '2') {
                bold = true;
            } else if (command == '3') {
                bold = false;
            } else if (command == '4') {
                for (int i = 0; i < 100; ++i)
                    dc->SetPixel(x + i, line * line_height, platform::RGB(0, 0, 0));
                dc->MoveTo(10, 10);
                dc->LineTo(500, 500);
            }
        } else {
            const std::string shown = expand_tabs(text);
            dc->TextOut(x, line * line_height, shown);
            // Bold is an overstrike: the same text is drawn again two units to the right.
            if (bold) dc->TextOut(x + 2, line * line_height, shown);
            ++line;
        }
        // Runs after each line or command, so an escape that sets a row past the page also starts
        // a new page.
        if (line > per_page) {
            line = 1;
            dc->NewFrame();
        }
    }
    // The last page is ejected before EndDoc. EndDoc's message, if it has one, is shown, and
    // printed tells the caller whether the job went out.
    dc->NewFrame();
    const platform::PrintOutcome outcome = dc->EndDoc();
    if (!outcome.message.empty()) box(rt, outcome.message, "", MB_ICONQUESTION);
    return outcome.printed;
}

void op_lprint(DeviceRuntime& rt) {
    PrintFile& print = rt.print_file;
    FileState& files = rt.files;
    // Setting this makes SEND and the end of the program print the file.
    print.ReceivedOutput = true;
    while (rt.program.Code.byte(rt.loop.ProgramCounter) == kLprintItem) {
        // TAB counts from the printer's column while the item is evaluated.
        files.OutputFlag = true;
        files.CurrentFile = kPrintFileSlot;
        ++rt.loop.ProgramCounter;
        evaluate_operand(rt);
        files.OutputFlag = false;
        std::string text;
        // ContextFlag 0 means the operand left a string; any other value means a number, which
        // format_number turns into text.
        if (rt.evaluator.ContextFlag == 0) {
            StringTemporary item = take_string_result(rt);
            const auto bytes = item.bytes();
            text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // Only the text before the first zero byte is written and counted.
            text = text.substr(0, text.find('\0'));
            item.release();
        } else {
            text = format_number(number_result(rt));
        }
        print.write(text);
        files.OutputColumn[kPrintFileSlot] =
            static_cast<std::uint16_t>(files.OutputColumn[kPrintFileSlot] + text.size());
        // The tab character is written as is; print_pass expands it with expand_tabs when the file
        // is printed.
        if (rt.program.Code.byte(rt.loop.ProgramCounter) == kTabMarker) {
            print.write("\t");
            ++rt.loop.ProgramCounter;
        }
    }
    // Without the line-end byte the statement ends with no newline, and the next LPRINT goes on in
    // the same line.
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == kLineEnd) op_lprint_end(rt);
}

// Ends an LPRINT line: the column goes back to 0 and the program counter moves past the line-end
// byte.
void op_lprint_end(DeviceRuntime& rt) {
    rt.files.OutputColumn[kPrintFileSlot] = 0;
    rt.print_file.write("\n");
    ++rt.loop.ProgramCounter;
}

void op_lprint_using(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    // A format that evaluates to a number gives an empty format.
    const StringTemporary format =
        rt.evaluator.ContextFlag == 0 ? take_string_result(rt) : StringTemporary{};
    rt.files.OutputFlag = true;
    // OutputFlag is on while FormatUsing evaluates its items, so TAB counts from the printer's
    // column.
    FormatUsing(rt, format.bytes(), [&rt](std::string_view piece) { rt.print_file.write(piece); });
    rt.files.OutputFlag = false;
    if (rt.program.Code.byte(rt.loop.ProgramCounter) == kLineEnd) op_lprint_end(rt);
}

void op_send_print_file(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    PrintFile& print = rt.print_file;
    print.close();
    // A pass that printed nothing keeps the output for the next SEND or the end.
    const bool keep = print.ReceivedOutput && !print_pass(rt, print.Name);
    // After a failed pass the old text is kept by appending; otherwise open is used. The loop asks
    // the user to free disk space until an open succeeds.
    while (!(keep ? print.reopen_for_appending() : print.open())) {
        box(rt, "Can not open print file! Free some disk space before you continue.", "",
            platform::MB_OK);
        // Without a user nobody can make room: the run ends here.
        if (rt.platform.headless_input()) {
            rt.host.Exit = ExitStatus::RuntimeError;
            end_program(rt);
            return;
        }
    }
}

// Closes the file so the printing pass reads all of it.
void print_at_end(DeviceRuntime& rt) {
    PrintFile& print = rt.print_file;
    print.close();
    if (print.ReceivedOutput) print_pass(rt, print.Name);
    // The end has had its try.
    print.ReceivedOutput = false;
}

void fn_printer_lines(DeviceRuntime& rt) {
    const auto dc = create_printer(rt);
    // Gives 0 when no printer is set up, and also when the font's line height is not positive.
    give_number(rt, 0, dc ? lines_per_page(*dc) : 0);
}

}  // namespace kova
