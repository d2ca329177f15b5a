// Other programs, WIN.INI entries, kova's folder and the end of the session.
#include <filesystem>
#include <iostream>
#include <string>

#include "core/error_table.h"
#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/win_exec.h"

namespace kova {
namespace {

// The longest value a profile read gives a program.
constexpr std::size_t kProfileValueLimit = 249;

// Copies the temporary's bytes and keeps only those before the first NUL; with no NUL, find gives
// npos and the whole text is kept.
std::string text_of(const StringTemporary& string) {
    const auto bytes = string.bytes();
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.substr(0, text.find('\0'));
}

// A host folder as programs name it: on the drive whose folder holds it, else as it is.
std::string dos_name_of(const std::string& folder) {
    std::error_code error;
    // WIN.INI is read anew on each call, and an unreadable one is passed on as empty text.
    const auto ini = platform::read_profile_text(platform::win_ini_path());
    const auto drives =
        platform::drives_from_profile(ini.value_or(""), std::filesystem::current_path(error));
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    // Drives are tried from A upward, and the first mapped drive whose folder contains the path
    // wins. Example: if C maps /home/u/dos, then /home/u/dos/WINDOWS gives rest WINDOWS and the
    // name C:\WINDOWS.
    for (int drive = 0; drive < platform::kDriveCount; ++drive) {
        if (!drives.mapped(drive)) continue;
        const auto rest = path.lexically_relative(drives.folders[drive]);
        // An empty rest means the two paths share no base, and a leading .. means the path lies
        // outside this drive's folder.
        if (rest.empty() || *rest.begin() == "..") continue;
        std::string name = std::string(1, static_cast<char>('A' + drive)) + ":\\";
        // A rest of . is the drive's folder itself, so the name stays the bare root, such as C:\.
        if (rest != ".") name += rest.string();
        for (char& ch : name)
            ch = ch == '/' ? '\\' : ch;
        return name;
    }
    return folder;
}

unsigned start_program(const DeviceRuntime& rt, const std::string& command_line, int show) {
    // A confined runtime starts nothing and answers as if the file were missing.
    if (rt.platform.confined()) return platform::WINEXEC_FILE_NOT_FOUND;
    platform::ProgramLookup lookup;
    lookup.programs_entry = [](std::string_view key) {
        return platform::GetProfileString("Programs", key);
    };
    // Turns a DOS-style program name into a host path through the drive mapping. Failed lookups,
    // device names and paths that do not exist all give no path, and WIN.INI is read afresh each
    // time.
    lookup.resolve = [](std::string_view dos_name) -> std::optional<std::string> {
        std::error_code error;
        const std::string start = std::filesystem::current_path(error).string();
        const auto ini = platform::read_profile_text(platform::win_ini_path());
        const auto drives = platform::drives_from_profile(ini.value_or(""), start);
        const auto found = platform::resolve_dos_name(dos_name, drives,
                                                      platform::initial_directories(drives, start));
        if (found.error != 0 || found.device != platform::DosDevice::None ||
            !std::filesystem::exists(found.path)) {
            return std::nullopt;
        }
        return found.path;
    };
    // WinExec's messages go to standard error.
    return platform::WinExec(command_line, show, lookup, std::cerr);
}

}  // namespace

void op_shell(DeviceRuntime& rt) {
    // The counter moves past the statement before its operand is evaluated.
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    StringTemporary command = take_string_result(rt);
    const std::string line = text_of(command);
    command.release();
    // WinExec results below 32 are failures, and here they become a program error, whereas
    // fn_run_program hands the raw value back.
    if (start_program(rt, line, platform::SW_SHOW) < 32) raise_error(rt, errors::ErrorOnShell);
}

void fn_run_program(DeviceRuntime& rt) {
    // One string argument holds the command line and one number the window's show state; the
    // number's slot takes the result.
    const std::string line = text_of(string_argument(rt, 1, 0));
    const int show = to_integer(number_argument(rt, 1, 0));
    drop_strings(rt, 1);
    give_number(rt, 1, start_program(rt, line, show));
}

void fn_write_profile(DeviceRuntime& rt) {
    const std::string section = text_of(string_argument(rt, 3, 0));
    const std::string key = text_of(string_argument(rt, 3, 1));
    const std::string value = text_of(string_argument(rt, 3, 2));
    drop_strings(rt, 3);
    // Three strings and no numbers, so the 1 or 0 is pushed as a new number rather than replacing
    // one.
    give_number(rt, 0, platform::WriteProfileString(section, key, value) ? 1 : 0);
}

void fn_read_profile(DeviceRuntime& rt) {
    const std::string section = text_of(string_argument(rt, 2, 0));
    const std::string key = text_of(string_argument(rt, 2, 1));
    drop_strings(rt, 2);
    // A missing entry reads as an empty string, and any value is cut to its first 249 bytes.
    const std::string value = platform::GetProfileString(section, key).value_or("");
    give_string(rt, MakeTemporary(std::string_view(value).substr(0, kProfileValueLimit)));
}

void fn_windows_dir(DeviceRuntime& rt) {
    // The host Windows folder is given in drive-letter form when some mapped drive holds it, else
    // as the host path.
    give_string(rt, MakeTemporary(std::string_view(dos_name_of(platform::GetWindowsDirectory()))));
}

void fn_exit_windows(DeviceRuntime& rt) {
    // Never the desktop's session: kova's own end of the session, which may be refused.
    const auto agreed =
        rt.platform.user().SendMessage(rt.host.MainWindow, platform::WM_QUERYENDSESSION, 0, 0);
    // Any nonzero answer to WM_QUERYENDSESSION counts as agreement and gives 1.
    give_number(rt, 1, agreed ? 1 : 0);
}

}  // namespace kova
