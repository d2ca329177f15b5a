/*
 * Sends the screen's output to the terminal stream as it happens: each piece is converted from
 * code page 437 to UTF-8 and flushed at once, so a pipe sees it without delay. Every function does
 * nothing while no stream is set, and typed keys and erasures also need Typing.
 */
#include "screen/terminal_echo.h"

#include <string>

#include "platform/kernel/text_encoding.h"
#include "screen/screen_runtime.h"

namespace kova {
namespace {

void write(std::FILE* out, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fflush(out);
}

}  // namespace

void echo_printed(ScreenRuntime& rt, std::string_view oem) {
    if (rt.screen.echo.Out && !oem.empty()) write(rt.screen.echo.Out, platform::oem_to_utf8(oem));
}

void echo_line_end(ScreenRuntime& rt) {
    if (rt.screen.echo.Out) write(rt.screen.echo.Out, "\n");
}

void echo_blanks(ScreenRuntime& rt, int cells) {
    if (rt.screen.echo.Out && cells > 0) write(rt.screen.echo.Out, std::string(cells, ' '));
}

void echo_typed(ScreenRuntime& rt, std::string_view oem) {
    if (rt.screen.echo.Typing) echo_printed(rt, oem);
}

void echo_erased(ScreenRuntime& rt) {
    // Backspace, blank, backspace wipes the last echoed character on the terminal line.
    if (rt.screen.echo.Typing && rt.screen.echo.Out) write(rt.screen.echo.Out, "\b \b");
}

}  // namespace kova
