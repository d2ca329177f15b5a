// KILL, NAME, MKDIR, CHDIR and RMDIR: files and folders by name. Failures carry the
// numbers the DOS C library gives them; a drive's own folder is never removed or renamed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/handlers.h"
#include "platform/kernel/dos_search.h"
#include "platform/kernel/file_services.h"

namespace kova {
namespace {

// kRefused and kMissing are the numbers this file returns on its own. Every other failure comes
// from the host's errno through last_error.
constexpr int kRefused = 13;
constexpr int kMissing = 2;

// Maps the errno of the host call just made, so it must run before anything else can change errno.
int last_error() {
    return platform::dos_error_number(errno);
}

// Deletes one file as DOS would: folders, read-only files and open data files are refused.
int delete_host_file(DeviceRuntime& rt, const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself and not its target, so a link is judged, and unlinked, as
    // itself. A missing name reports the host's errno before any other check.
    if (::lstat(path.c_str(), &info) != 0) return last_error();
    // A mode with no write bit for anyone counts as read-only. Folders are refused here too.
    if (S_ISDIR(info.st_mode) || (info.st_mode & 0222) == 0) return kRefused;
    if (is_in_file_table(rt, path)) return kRefused;
    return ::unlink(path.c_str()) == 0 ? 0 : last_error();
}

int delete_named_file(DeviceRuntime& rt, std::string_view name) {
    const platform::ResolvedName resolved = resolve_name(rt, name);
    if (const int error = name_error(resolved)) return error;
    // An empty below_root is the drive's own folder, so a drive's folder is never deleted.
    if (resolved.below_root.empty()) return kRefused;
    return delete_host_file(rt, resolved.path);
}

// A name on a drive below its folder, for statements that make or move it; else the error.
int movable_name_error(const platform::ResolvedName& resolved, std::string_view name) {
    if (const int error = name_error(resolved)) return error;
    // These statements need one exact target, so wildcards are refused; only op_kill expands them.
    if (platform::has_wildcards(name) || resolved.below_root.empty()) return kRefused;
    return 0;
}

int rename_error(DeviceRuntime& rt, std::string_view from_name, std::string_view to_name) {
    const platform::ResolvedName from = resolve_name(rt, from_name);
    const platform::ResolvedName to = resolve_name(rt, to_name);
    if (const int error = movable_name_error(from, from_name)) return error;
    if (const int error = movable_name_error(to, to_name)) return error;
    // Checked only after both names pass, so a bad name reports its own error before 18 for a move
    // across drives.
    if (from.drive != to.drive) return 18;
    // Only the source is looked for among open files. rename_no_replace gives 0 or an errno, which
    // is mapped like the other host failures.
    if (is_in_file_table(rt, from.path)) return kRefused;
    const int error = platform::rename_no_replace(from.path, to.path);
    return error == 0 ? 0 : platform::dos_error_number(error);
}

int make_folder_error(DeviceRuntime& rt, std::string_view name) {
    const platform::ResolvedName resolved = resolve_name(rt, name);
    if (const int error = movable_name_error(resolved, name)) return error;
    // The 0777 mode is further narrowed by the process umask.
    return ::mkdir(resolved.path.c_str(), 0777) == 0 ? 0 : last_error();
}

int change_folder_error(DeviceRuntime& rt, std::string_view name) {
    const platform::ResolvedName resolved = resolve_name(rt, name);
    // CHDIR may name a drive's own folder, so it uses name_error alone and not movable_name_error.
    if (const int error = name_error(resolved)) return error;
    struct stat info {};
    if (::stat(resolved.path.c_str(), &info) != 0) return last_error();
    // An existing name that is not a folder reports 2, as a missing folder would.
    if (!S_ISDIR(info.st_mode)) return kMissing;
    // Only the resolved drive's entry changes, and it takes below_root, the form
    // holds_current_folder compares against.
    rt.files.FileSystem.Directories.current[static_cast<std::size_t>(resolved.drive)] =
        resolved.below_root;
    return 0;
}

// Whether a folder is the current folder of its drive, or holds it.
bool holds_current_folder(DeviceRuntime& rt, const platform::ResolvedName& folder) {
    const std::string& current =
        rt.files.FileSystem.Directories.current[static_cast<std::size_t>(folder.drive)];
    // The added '/' keeps a sibling with the same prefix from matching. Removing A/B while the
    // current folder is A/BC is allowed; while it is A/B/C it is refused.
    return current == folder.below_root || current.starts_with(folder.below_root + '/');
}

int remove_folder_error(DeviceRuntime& rt, std::string_view name) {
    const platform::ResolvedName resolved = resolve_name(rt, name);
    if (const int error = movable_name_error(resolved, name)) return error;
    if (holds_current_folder(rt, resolved)) return kRefused;
    return ::rmdir(resolved.path.c_str()) == 0 ? 0 : last_error();
}

// Runs a statement on its one name operand; a failure raises its number with `text`.
void on_named_folder(DeviceRuntime& rt, int (*act)(DeviceRuntime&, std::string_view),
                     std::string_view text) {
    // Steps past the opcode, because take_name_operand evaluates at the ProgramCounter.
    ++rt.loop.ProgramCounter;
    const std::string name = take_name_operand(rt);
    if (const int error = act(rt, name)) raise_error(rt, static_cast<std::int16_t>(error), text);
}

}  // namespace

void op_kill(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    const std::string name = take_name_operand(rt);
    const auto fail = [&](int error, std::string_view which) {
        raise_error(rt, static_cast<std::int16_t>(error),
                    with_names(errors::ErrorDeletingFile, {which}));
    };
    // A plain name goes through delete_named_file, which also refuses devices and the drive's own
    // folder.
    if (!platform::has_wildcards(name)) {
        if (const int error = delete_named_file(rt, name)) fail(error, name);
        return;
    }
    const FileSystemState& fs = rt.files.FileSystem;
    bool matched = false;
    // Matches are deleted in the order given. The first failure raises with that file's name and
    // stops, and files already deleted stay gone.
    for (const platform::DosDirEntry& match :
         platform::find_dos_matches(name, fs.Drives, fs.Directories)) {
        // Matching folders are skipped and don't count as a match.
        if (match.is_directory) continue;
        matched = true;
        if (const int error = delete_host_file(rt, match.path)) {
            fail(error, match.name);
            return;
        }
    }
    // A pattern that matched no file, or only folders, reports 2 with the pattern itself.
    if (!matched) fail(kMissing, name);
}

void op_name(DeviceRuntime& rt) {
    ++rt.loop.ProgramCounter;
    const std::string from = take_name_operand(rt);
    // The source operand comes first, and both are taken before either is checked.
    const std::string to = take_name_operand(rt);
    if (const int error = rename_error(rt, from, to)) {
        raise_error(rt, static_cast<std::int16_t>(error),
                    with_names(errors::ErrorRenamingFile, {from, to}));
    }
}

void op_mkdir(DeviceRuntime& rt) {
    on_named_folder(rt, make_folder_error, errors::ErrorMakingDirectory);
}

void op_chdir(DeviceRuntime& rt) {
    on_named_folder(rt, change_folder_error, errors::ErrorChangingDirectory);
}

void op_rmdir(DeviceRuntime& rt) {
    on_named_folder(rt, remove_folder_error, errors::ErrorRemovingDirectory);
}

}  // namespace kova
