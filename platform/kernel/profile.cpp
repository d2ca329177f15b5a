/*
 * Reads and writes INI-form profile files, leaving the parsing of entries to ini_value and
 * ini_with_value. A write first locks the file's folder and reads the current text. It then builds
 * the changed text, writes it to a hidden file beside the target, renames that over the old file
 * and syncs the folder. WIN.INI sits in the folder GetWindowsDirectory picks from the environment,
 * and is created with commented defaults whenever its path is asked for and it does not exist.
 */
#include "platform/kernel/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/kernel/file_services.h"
#include "platform/kernel/ini_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The text a new WIN.INI starts with; every example entry is commented out, so a fresh file sets
// only Device in [windows].
constexpr std::string_view kDefaultWinIni =
    "; kova's settings, and the entries programs read and write.\n"
    "\n"
    "[windows]\n"
    "; The printer LPRINT output goes to: Device=name,driver,port. Driver cups: name is a\n"
    "; queue (default: the system's); driver pdf: port is a PDF file.\n"
    "Device=default,cups,lp\n"
    "\n"
    "[Drives]\n"
    "; Drive letters the programs see, each an absolute folder (or ~/folder).\n"
    "; Without a C= entry, C: is the folder kova started in. Programs reach no other folder.\n"
    ";C=~/basic\n"
    ";D=/media/data\n"
    "\n"
    "[Devices]\n"
    "; The terminal each serial port COM1 to COM4 stands for (default /dev/ttyS0 to 3),\n"
    "; and the paper (A4 unless Letter).\n"
    ";COM1=/dev/ttyUSB0\n"
    ";Paper=Letter\n"
    "\n"
    "[Programs]\n"
    "; The Linux command SHELL and FN_RUN_PROGRAM start for a DOS program name.\n"
    ";EDIT=gedit\n";

// write may take fewer bytes than asked, so the loop drops what was written and sends the rest; an
// interrupted call is retried, any other error gives false.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the whole text beside the file, makes it durable and puts it in the file's place.
bool replace_file(const fs::path& path, std::string_view text, mode_t mode) {
    // The temporary sits in the same folder so the rename stays on one file system; for
    // "/home/u/WIN.INI" the pattern is "/home/u/.WIN.INI.XXXXXX".
    const std::string pattern =
        (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in place, so the name needs a writable, terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor temp(mkstemp(name.data()));
    if (!temp) return false;
    // The mode is set before any bytes go in, and fsync runs before the rename, so the name never
    // points at a file with wrong permissions or unwritten data; the chain stops at the first
    // failing step.
    const bool written = fchmod(temp.get(), mode) == 0 && write_all(temp.get(), text) &&
                         fsync(temp.get()) == 0 && ::rename(name.data(), path.c_str()) == 0;
    // On any failure the temporary is removed and the old file keeps its place.
    if (!written) ::unlink(name.data());
    return written;
}

// fsync on the folder makes the rename's new directory entry durable; a folder that cannot be
// opened is skipped.
void sync_folder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) fsync(dir.get());
}

}  // namespace

std::optional<std::string> read_profile_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string, not none.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> GetPrivateProfileString(const std::string& path,
                                                   std::string_view section, std::string_view key) {
    const auto text = read_profile_text(path);
    if (!text) return std::nullopt;
    return ini_value(*text, section, key);
}

bool WritePrivateProfileString(const std::string& path, std::string_view section,
                               std::string_view key, std::string_view value) {
    std::error_code error;
    // A linked profile stays linked: the file behind the link is the one replaced.
    fs::path target = fs::weakly_canonical(path, error);
    if (error) target = path;
    // A bare file name has an empty parent, so its folder is the current one.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Writers take turns on the folder, which outlives every version of the file.
    FileDescriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock || flock(lock.get(), LOCK_EX) != 0) return false;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    // A missing file is edited as empty text; an existing one that cannot be read refuses the
    // write instead of losing its entries.
    const auto text = exists ? read_profile_text(target) : std::optional<std::string>("");
    if (!text) return false;
    const auto changed = ini_with_value(*text, section, key, value);
    if (!changed) return false;
    // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits: st_mode
    // 0100640 gives 0640.
    const mode_t mode = exists ? (info.st_mode & 07777) : 0644;
    if (!replace_file(target, *changed, mode)) return false;
    sync_folder(folder);
    return true;
}

std::string GetWindowsDirectory() {
    if (const char* home = getenv("KOVA_HOME"); home && *home) return home;
    if (const char* config = getenv("XDG_CONFIG_HOME"); config && *config) {
        return (fs::path(config) / "kova").string();
    }
    const char* user_home = getenv("HOME");
    return (fs::path(user_home ? user_home : ".") / ".config" / "kova").string();
}

std::string win_ini_path() {
    const fs::path folder = GetWindowsDirectory();
    const fs::path path = folder / "WIN.INI";
    std::error_code error;
    // Checked on every call, so a WIN.INI deleted while running is made again on next use; errors
    // here are ignored and the path is returned even when no file could be made.
    if (!fs::exists(path, error)) {
        fs::create_directories(folder, error);
        // O_EXCL: a second kova starting at the same moment keeps the first one's file.
        FileDescriptor fresh(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (fresh) write_all(fresh.get(), kDefaultWinIni);
    }
    return path.string();
}

std::optional<std::string> GetProfileString(std::string_view section, std::string_view key) {
    return GetPrivateProfileString(win_ini_path(), section, key);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
    return WritePrivateProfileString(win_ini_path(), section, key, value);
}

}  // namespace platform
