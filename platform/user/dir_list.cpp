/*
 * Turns a DOS-style folder and file pattern into the entries a directory list or combo box shows,
 * and turns a chosen entry back into text for the next path. list_directory resolves the folder
 * through the drive map and makes it current in the shared DosDirectories. It then gathers
 * matching files, bracketed subfolders and drive markers, and dos_path names the folder for
 * display. fill_dir_list resets the box and adds each entry, and DlgDirSelect reads the current
 * selection back through select_entry.
 */
#include "platform/user/dir_list.h"

#include <filesystem>

#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_search.h"
#include "platform/kernel/text_encoding.h"
#include "platform/user/window_manager.h"

namespace platform {
namespace {

// The folder a name leads to, as drive and host names below its root.
std::optional<ResolvedName> folder_of(std::string_view folder, const DriveMap& drives,
                                      const DosDirectories& dirs) {
    // An empty folder part means the current folder.
    if (folder.empty()) folder = ".";
    // A folder given with its final backslash, other than a root.
    const bool root = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    // A root such as "C:\" keeps its separator, since stripping it would leave "C:", which names
    // the drive's current folder instead.
    if (!root && is_dos_separator(folder.back())) folder.remove_suffix(1);
    // "C:" names the current folder of drive C.
    const std::string name =
        folder.size() == 2 && folder[1] == ':' ? std::string(folder) + "." : std::string(folder);
    ResolvedName resolved = resolve_dos_name(name, drives, dirs);
    std::error_code error;
    // A failed resolution, a device name or a host path that is not a directory all give no
    // folder. The error_code overload keeps is_directory from throwing.
    if (resolved.error != 0 || resolved.device != DosDevice::None ||
        !std::filesystem::is_directory(resolved.path, error)) {
        return std::nullopt;
    }
    return resolved;
}

std::string dos_path(int drive, std::string_view below_root) {
    // drive counts from 0, so 2 gives "C:\".
    std::string path{static_cast<char>('A' + drive), ':', '\\'};
    for (const char ch : below_root)
        path += ch == '/' ? '\\' : ch;
    // A name that cannot be converted to OEM is kept as it is. The path is upper-cased in OEM,
    // then turned into ANSI, so "data/x" on drive 2 shows as "C:\DATA\X".
    std::string oem = utf8_name_to_oem(path).value_or(path);
    for (char& ch : oem)
        ch = static_cast<char>(oem_upper(static_cast<std::uint8_t>(ch)));
    OemToAnsi(oem);
    return oem;
}

std::string ansi_of(std::string oem) {
    OemToAnsi(oem);
    return oem;
}

}  // namespace

std::optional<DirListing> list_directory(std::string_view path_spec, UINT attributes,
                                         const DriveMap& drives, DosDirectories& dirs) {
    // Everything from the first NUL on is ignored.
    path_spec = path_spec.substr(0, path_spec.find('\0'));
    const std::size_t split = folder_length(path_spec);
    std::string pattern(path_spec.substr(split));
    // The pattern is whatever follows the folder part; when nothing follows, every file matches.
    if (pattern.empty()) pattern = "*.*";
    const auto folder = folder_of(path_spec.substr(0, split), drives, dirs);
    if (!folder) return std::nullopt;
    // The searches below pass bare patterns, so they rely on this folder being current. This
    // change stays even when nothing matches.
    dirs.current_drive = folder->drive;
    dirs.current[static_cast<std::size_t>(folder->drive)] = folder->below_root;

    DirListing listing;
    for (const DosDirEntry& entry : find_dos_matches(pattern, drives, dirs)) {
        // With DDL_EXCLUSIVE no files are listed. Directories matching the pattern are never
        // listed here.
        const bool listed = !entry.is_directory && !(attributes & DDL_EXCLUSIVE);
        if (listed) listing.entries.push_back(ansi_of(entry.name));
    }
    if (attributes & DDL_DIRECTORY) {
        // Subfolders come from "*.*" rather than the pattern, so they appear whatever the pattern
        // is. "." is skipped but ".." is kept.
        for (const DosDirEntry& entry : find_dos_matches("*.*", drives, dirs)) {
            if (entry.is_directory && entry.name != ".") {
                listing.entries.push_back("[" + ansi_of(entry.name) + "]");
            }
        }
    }
    if (attributes & DDL_DRIVES) {
        // Each mapped drive adds a marker such as "[-C-]" for drive 2.
        for (int drive = 0; drive < kDriveCount; ++drive) {
            if (drives.mapped(drive)) {
                listing.entries.push_back(std::string("[-") + static_cast<char>('A' + drive) +
                                          "-]");
            }
        }
    }
    listing.folder = dos_path(folder->drive, folder->below_root);
    return listing;
}

SelectedEntry select_entry(std::string_view entry) {
    // "[SUB]" gives "SUB\" and "[..]" gives "..\"; "[-C-]" gives "C:". Text without brackets at
    // both ends is returned as a file name.
    const bool bracketed = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
    if (!bracketed) return {std::string(entry), false};
    const std::string_view inside = entry.substr(1, entry.size() - 2);
    if (inside.size() == 3 && inside.front() == '-' && inside.back() == '-') {
        return {std::string{inside[1], ':'}, true};
    }
    return {std::string(inside) + "\\", true};
}

}  // namespace platform

namespace platform {

namespace {

// Fills a list box or a combo box, through its reset and add messages.
BOOL fill_dir_list(WindowManager& user, HWND dialog, std::string_view path_spec, int list_id,
                   int static_id, UINT attributes, const DriveMap& drives, DosDirectories& dirs,
                   UINT reset, UINT add) {
    // When the folder cannot be listed, the box is left untouched and 0 is returned.
    const auto listing = list_directory(path_spec, attributes, drives, dirs);
    if (!listing) return 0;
    const HWND list = user.GetDlgItem(dialog, list_id);
    user.SendMessage(list, reset, 0, 0);
    for (const std::string& entry : listing->entries)
        user.SendTextMessage(list, add, 0, 0, entry);
    // A static_id of 0 means there is no label to receive the folder name.
    if (static_id != 0) user.SetWindowText(user.GetDlgItem(dialog, static_id), listing->folder);
    return 1;
}

}  // namespace

BOOL WindowManager::DlgDirList(HWND dialog, std::string_view path_spec, int list_id, int static_id,
                               UINT attributes, const DriveMap& drives, DosDirectories& dirs) {
    return fill_dir_list(*this, dialog, path_spec, list_id, static_id, attributes, drives, dirs,
                         LB_RESETCONTENT, LB_ADDSTRING);
}

BOOL WindowManager::DlgDirListComboBox(HWND dialog, std::string_view path_spec, int combo_id,
                                       int static_id, UINT attributes, const DriveMap& drives,
                                       DosDirectories& dirs) {
    return fill_dir_list(*this, dialog, path_spec, combo_id, static_id, attributes, drives, dirs,
                         CB_RESETCONTENT, CB_ADDSTRING);
}

BOOL WindowManager::DlgDirSelect(HWND dialog, std::string& selected, int list_id) {
    const HWND list = GetDlgItem(dialog, list_id);
    // An index below 0 means nothing is selected; `selected` then keeps its old value.
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    std::string entry;
    if (index < 0 ||
        SendTextMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), 0, {}, &entry) < 0) {
        return 0;
    }
    const SelectedEntry chosen = select_entry(entry);
    selected = chosen.text;
    // Returns 1 for a folder or drive entry and 0 for a file.
    return chosen.is_folder ? 1 : 0;
}

}  // namespace platform
