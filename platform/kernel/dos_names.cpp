/*
 * Resolves DOS-style names to host paths through a drive map. The drive comes from a letter prefix
 * or the current drive. The path starts from that drive's current folder unless the name begins
 * with a separator. In each component, ".." goes up, "." is skipped, trailing dots are dropped,
 * and any other name is matched to a host entry ignoring OEM case. The last component is also
 * checked against the DOS device names, and NUL becomes /dev/null.
 */
#include "platform/kernel/dos_names.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string upper_oem(std::string_view name) {
    std::string out(name);
    for (char& ch : out)
        ch = static_cast<char>(oem_upper(static_cast<std::uint8_t>(ch)));
    return out;
}

// The host name of a component in a folder: the exact spelling when it exists, else the
// first name (in byte order) equal but for case, else the spelling itself.
std::string host_name_in(const fs::path& folder, std::string_view component) {
    const std::string spelled = oem_name_to_utf8(component);
    struct stat info {};
    // lstat is used, so a symlink counts as present under its own name.
    if (::lstat((folder / spelled).c_str(), &info) == 0) return spelled;
    const std::string wanted = upper_oem(component);
    std::string best;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto oem = utf8_name_to_oem(name);
        // Host names with no OEM form are skipped. Among several case matches, the smallest in
        // byte order wins.
        if (oem && upper_oem(*oem) == wanted && (best.empty() || name < best)) best = name;
    }
    return best.empty() ? spelled : best;
}

DosDevice device_named(std::string_view component) {
    // The extension and a trailing colon are dropped, so "nul.txt" and "CON:" both name devices.
    std::string base = upper_oem(component.substr(0, component.find('.')));
    if (base.ends_with(':')) base.pop_back();
    struct Device {
        std::string_view name;
        DosDevice device;
    };
    static constexpr std::array<Device, 11> kDevices = {{
        {"NUL", DosDevice::Null},
        {"PRN", DosDevice::Printer},
        {"LPT1", DosDevice::Printer},
        {"LPT2", DosDevice::Printer},
        {"LPT3", DosDevice::Printer},
        {"COM1", DosDevice::Serial},
        {"COM2", DosDevice::Serial},
        {"COM3", DosDevice::Serial},
        {"COM4", DosDevice::Serial},
        {"AUX", DosDevice::Auxiliary},
        {"CON", DosDevice::Console},
    }};
    for (const Device& d : kDevices)
        if (d.name == base) return d.device;
    return DosDevice::None;
}

// Empty pieces are dropped, so "a//b/" gives "a" and "b".
std::vector<std::string_view> split(std::string_view text, bool (*separator)(char)) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !separator(text[at])) continue;
        if (at > start) parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

}  // namespace

bool is_dos_separator(char ch) {
    return ch == '\\' || ch == '/';
}

ResolvedName resolve_dos_name(std::string_view name, const DriveMap& drives,
                              const DosDirectories& dirs) {
    // The name ends at the first NUL byte.
    name = name.substr(0, name.find('\0'));
    ResolvedName out;
    out.drive = dirs.current_drive;
    if (name.size() >= 2 && name[1] == ':') {
        const char letter = static_cast<char>(oem_upper(static_cast<std::uint8_t>(name[0])));
        // Any character other than a letter gives drive -1.
        out.drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : -1;
        name.remove_prefix(2);
    }
    if (!drives.mapped(out.drive)) {
        // An unmapped drive returns error 2 with no path.
        out.error = 2;
        return out;
    }
    const fs::path root = drives.folders[out.drive];
    std::vector<std::string> parts;
    if (name.empty() || !is_dos_separator(name.front())) {
        // The current folder is kept with '/' separators, relative to the drive root.
        for (std::string_view part :
             split(dirs.current[out.drive], [](char c) { return c == '/'; }))
            parts.emplace_back(part);
    }
    const auto components = split(name, is_dos_separator);
    for (std::string_view component : components) {
        if (component == "..") {
            // ".." at the root stays at the root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        // DOS drops trailing dots: "DATA." is DATA, and "..." stays where it is.
        while (component.size() > 1 && component.back() == '.')
            component.remove_suffix(1);
        if (component == ".") continue;
        // The folder is rebuilt from the root and the parts resolved so far, so each lookup uses
        // the host spellings already found.
        fs::path folder = root;
        for (const std::string& part : parts)
            folder /= part;
        parts.push_back(host_name_in(folder, component));
    }
    fs::path path = root;
    fs::path below_root;
    for (const std::string& part : parts) {
        path /= part;
        below_root /= part;
    }
    out.below_root = below_root.string();
    out.path = path.string();
    // Only the last component is checked against device names. "C:\NUL" gives /dev/null, while
    // other devices keep their host path and set device.
    if (!components.empty()) out.device = device_named(components.back());
    if (out.device == DosDevice::Null) out.path = "/dev/null";
    return out;
}

}  // namespace platform
