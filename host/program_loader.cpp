#include "host/program_loader.h"
#include "dialogs/menu_handlers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/commands.h"
#include "devices/file_names.h"
#include "expressions/string_storage.h"
#include "host/bound_image.h"
#include "host/host_runtime.h"
#include "host/name_resolution.h"
#include "host/program_image.h"
#include "interpreter/error_trapping.h"
#include "interpreter/run_loop.h"
#include "screen/display_list.h"
#include "screen/fonts.h"
#include "screen/text_screen.h"

namespace kova {
namespace {

// A bound runtime looks for its image behind the executable in any file this long.
constexpr std::uintmax_t kBoundSearchLength = 66000;

// Where the image starts in the opened file.
std::uint64_t image_offset(const HostRuntime& rt, const std::string& path, std::uintmax_t length) {
    if (!rt.binding.Bound || length <= kBoundSearchLength) return 0;
    return read_bound_image_offset(path).value_or(rt.binding.BoundImageOffset);
}

// Reads the header and at most CodeSize code bytes; nullopt when the name is no readable
// file. A folder, a pipe or a device is no program: opening never waits for a writer.
std::optional<ProgramImage> read_image_file(const HostRuntime& rt, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<ProgramImage> image;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto length = static_cast<std::uintmax_t>(status.st_size);
        std::vector<std::uint8_t> bytes(kImageHeaderSize + 0xFFFF);
        const ssize_t got = ::pread(fd, bytes.data(), bytes.size(),
                                    static_cast<off_t>(image_offset(rt, path, length)));
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            image = parse_program_image(bytes);
        }
    }
    ::close(fd);
    return image;
}

void end_at_once(HostRuntime& rt, const std::string& message, const char* caption) {
    rt.platform.user().MessageBox(rt.host.MainWindow, message, caption, platform::MB_OK);
    // The temporary print file would be left behind by the old system; remove it.
    rt.print_file.remove();
    rt.host.Exit = ExitStatus::LoadFailed;
    rt.host.EndAtOnce = true;
    rt.platform.user().PostQuitMessage(static_cast<int>(ExitStatus::LoadFailed));
}

}  // namespace

void load_program(HostRuntime& rt) {
    ProgramState& program = rt.program;

    if (rt.mouse.CurrentCursor == 0) {
        rt.mouse.CurrentCursor = rt.platform.user().LoadCursor(0, platform::IDC_ARROW);
    }
    rt.functions.Random.seed(rt.platform.user().GetCurrentTime() & 0xFFFF);
    map_palette(rt);
    // Name resolution.
    const ResolvedName name =
        resolve_program_name(program.ProgramFileName, rt.binding.Bound && !program.FirstLoadDone,
                             rt.binding.OwnExecutableName);
    program.ProgramFileName = name.file_name;
    if (name.argument_string) program.ArgumentString = *name.argument_string;
    TextScreenState& screen = rt.screen;
    screen.DefaultBackColor = rt.platform.user().GetSysColor(platform::COLOR_WINDOW);
    screen.WindowBackColor[0] = screen.DefaultBackColor;
    if (!program.FirstLoadDone) remove_placeholder_menu(rt);

    // RUN and CHAIN keep what the program before them sent to the printer.
    PrintFile& print = rt.print_file;
    const bool keep = program.FirstLoadDone && print.ReceivedOutput;
    if (!(keep ? print.reopen_for_appending() : print.open())) {
        rt.platform.user().MessageBox(rt.host.MainWindow, "Can not open print file!",
                                      DEFAULT_CAPTION, platform::MB_OK);
        return;
    }
    load_screen_font(rt);

    // RUN and CHAIN name the next program as programs name files; the command line's
    // image is a host path.
    const std::string image_path = program.FirstLoadDone
                                       ? resolve_name(rt, program.ProgramFileName).path
                                       : program.ProgramFileName;
    std::optional<ProgramImage> image = read_image_file(rt, image_path);
    if (!image) {
        end_at_once(rt, "I can't find File " + program.ProgramFileName, RUNTIME_ERROR_CAPTION);
        return;
    }
    NewDisplayList(rt, 0);
    program.Code = CodeBlock(std::move(image->code));
    program.DataStart = image->DataStart;
    program.DataPointer = image->DataStart;
    if (program.KeptVariableBytes == 0) {
        program.VariableBlock.assign(image->VariableSize, 0);
    } else {
        program.VariableBlock.resize(image->VariableSize, 0);
    }

    program.QuitCaption = "Application: " + program.ProgramFileName;
    clear_floating_point_faults();
    clear_text_screen(screen);
    // The font list joins here with its subsystem.
    if (!program.FirstLoadDone) {
        rt.platform.user().DrawMenuBar(rt.host.MainWindow);
        compute_last_row(rt);
        load_font_tables(rt);
        CreateStringStorage(rt, image->VariableSize);
    }
    program.FirstLoadDone = true;
    rt.platform.user().GetWindowRect(rt.host.MainWindow, rt.host.WindowRect);

    post_continue(rt);
}

}  // namespace kova
