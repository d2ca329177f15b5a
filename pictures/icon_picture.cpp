/*
 * Handles the icon-picture function and the painting of the minimised main window.
 * fn_set_icon_picture records the file name when the file exists and sends its first image to the
 * desktop. paint_icon_picture rereads the recorded file on each paint and draws it, falling back
 * to a message or the default icon. The name is stored as given and resolved again on each read.
 */
#include "pictures/icon_picture.h"

#include <filesystem>
#include <system_error>

#include "core/commands.h"
#include "devices/file_names.h"
#include "expressions/function_arguments.h"
#include "pictures/handlers.h"
#include "pictures/icon_file.h"
#include "pictures/picture_file.h"
#include "pictures/picture_runtime.h"

namespace kova {

using namespace platform;

namespace {

// The colour rows of the first image, upright at the top left.
void draw_icon_image(Gdi& gdi, HDC hdc, const IconImage& icon) {
    BITMAPINFO info = icon.info;
    // With this height and a scan count of icon.height, only the colour rows are drawn, not the
    // mask rows that follow them.
    info.bmiHeader.biHeight = icon.height;  // the colour rows alone, without the mask
    gdi.SetDIBitsToDevice(hdc, 0, 0, icon.width, icon.height, 0, 0, 0,
                          static_cast<UINT>(icon.height), icon.bits, info, DIB_RGB_COLORS);
}

// The desktop shows the first image, its mask as transparency; an unreadable file changes
// nothing.
void show_on_desktop(PictureRuntime& rt, const std::string& name) {
    const auto bytes = read_picture_file(rt, name);
    if (!bytes) return;
    const IconResult result = read_icon_image(*bytes);
    if (const auto* icon = std::get_if<IconImage>(&result))
        rt.platform.user().SetDesktopIcon(rt.host.MainWindow, icon->width, icon->height,
                                          icon_argb(*icon));
}

}  // namespace

void fn_set_icon_picture(PictureRuntime& rt) {
    // The name is the argument's bytes up to the first zero; the string is dropped before the
    // number result is given.
    const std::string name = picture_file_name(string_argument(rt, 1, 0).bytes());
    drop_strings(rt, 1);
    std::error_code error;
    const platform::ResolvedName resolved = resolve_name(rt, name);
    // An empty name, a name error or a missing path gives 0; the error_code form lets a failed
    // existence check give false instead of throwing.
    const bool exists =
        !name.empty() && name_error(resolved) == 0 && std::filesystem::exists(resolved.path, error);
    give_number(rt, 0, exists ? -1 : 0);
    // A missing file leaves any earlier IconPicture in place.
    if (!exists) return;
    rt.icon.IconPicture = name;
    show_on_desktop(rt, name);
}

bool paint_icon_picture(PictureRuntime& rt, HWND hwnd) {
    if (!rt.icon.IconPicture) return false;
    const std::string& name = *rt.icon.IconPicture;
    WindowManager& user = rt.platform.user();
    PAINTSTRUCT paint;
    const HDC hdc = user.BeginPaint(hwnd, paint);
    // Every path after BeginPaint reaches EndPaint, so the paint is closed even when the file
    // cannot be read.
    if (const auto bytes = read_picture_file(rt, name); !bytes) {
        user.MessageBox(hwnd, "Error when opening file ", name, MB_OK);
    } else {
        const IconResult result = read_icon_image(*bytes);
        if (const auto* icon = std::get_if<IconImage>(&result)) {
            draw_icon_image(rt.platform.gdi(), hdc, *icon);
        } else if (std::get<IconFault>(result) == IconFault::TooLarge) {
            user.MessageBox(hwnd, "GlobalReAlloc failed", DEFAULT_CAPTION, MB_OK);
        } else {
            // An image cut short shows the default icon.
            user.DrawIcon(hdc, 0, 0, user.LoadIcon(0, "icon"));
        }
    }
    user.EndPaint(hwnd, paint);
    return true;
}

}  // namespace kova
