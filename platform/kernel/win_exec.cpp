/*
 * Turns a command line into a Linux argv and starts it detached. resolve_command tries a
 * [Programs] entry for the program's base name or stem first. Next it takes the file the DOS name
 * resolves to, when that file is executable, and for a bare name it then searches PATH. Everything
 * it consults comes through the ProgramLookup callbacks. WinExec maps failures to small error
 * codes and logs the entry that would help.
 */
#include "platform/kernel/win_exec.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/kernel/programs.h"

namespace platform {
namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    // The unsigned char cast keeps bytes above 0x7F valid for toupper.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The file name without folder or drive.
std::string_view base_name(std::string_view name) {
    // "C:\DOS\EDIT.COM" gives "EDIT.COM", and stem gives "EDIT"; stem cuts at the last dot, so
    // "A.B.EXE" gives "A.B".
    const auto cut = name.find_last_of("\\/:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string_view stem(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool is_dos_program(std::string_view name) {
    constexpr std::array<std::string_view, 4> kExtensions = {".EXE", ".COM", ".BAT", ".PIF"};
    const std::string big = upper(base_name(name));
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](std::string_view e) { return big.ends_with(e); });
}

bool is_linux_program(const std::string& path) {
    return std::filesystem::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

ResolvedCommand resolve_command(std::string_view command_line, const ProgramLookup& lookup) {
    std::vector<std::string> words = split_command_line(command_line);
    if (words.empty()) return {{}, WINEXEC_FILE_NOT_FOUND};
    const std::string name = words.front();
    std::vector<std::string> argv(words.begin(), words.end());

    const std::string_view base = base_name(name);
    // The full file name is tried before its stem. Example: "EDIT.COM notes.txt" with EDIT=gedit
    // becomes gedit notes.txt. An empty entry ends the [Programs] search.
    for (std::string_view key : {base, stem(base)}) {
        const auto entry = lookup.programs_entry ? lookup.programs_entry(key) : std::nullopt;
        if (!entry) continue;
        std::vector<std::string> command = split_command_line(*entry);
        if (command.empty()) break;
        command.insert(command.end(), argv.begin() + 1, argv.end());
        return {command, 0};
    }

    bool exists_elsewhere = false;
    if (const auto path = lookup.resolve ? lookup.resolve(name) : std::nullopt) {
        if (is_linux_program(*path)) {
            argv.front() = *path;
            return {argv, 0};
        }
        // A file that exists but is not executable skips the PATH search and is reported as a bad
        // format.
        exists_elsewhere = true;
    }
    // Only a bare name, with no folder or drive, goes to the PATH search.
    if (!exists_elsewhere && base == name) {
        for (const std::string& candidate : {name, lower(name)}) {
            if (std::string path = find_on_path(candidate); !path.empty()) {
                argv.front() = path;
                return {argv, 0};
            }
        }
    }
    const bool foreign = exists_elsewhere || is_dos_program(name);
    return {{}, foreign ? WINEXEC_BAD_FORMAT : WINEXEC_FILE_NOT_FOUND};
}

unsigned WinExec(std::string_view command_line, int, const ProgramLookup& lookup,
                 std::ostream& log) {
    const ResolvedCommand command = resolve_command(command_line, lookup);
    if (command.error != 0) {
        const auto words = split_command_line(command_line);
        log << "kova: no Linux program for " << (words.empty() ? "" : words.front())
            << "; add one to WIN.INI as [Programs] "
            << (words.empty() ? "" : upper(stem(base_name(words.front())))) << "=COMMAND\n";
        return command.error;
    }
    const pid_t pid = start_detached(command.argv);
    if (pid == -ENOENT) return WINEXEC_FILE_NOT_FOUND;
    if (pid <= 0) return WINEXEC_BAD_FORMAT;
    // The pid's low 16 bits, raised to 32 so success never reads as an error: pid 65540 gives 4
    // and so 32.
    return std::max(static_cast<unsigned>(pid) & 0xFFFF, 32u);
}

}  // namespace platform
