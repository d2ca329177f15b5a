// The icon picture: an icon file a program chooses for its minimised main window.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace kova {

struct IconPictureState {
    std::optional<std::string> IconPicture;  // the file as the program named it
};

struct PictureRuntime;

// WM_PAINTICON: draws the IconPicture's first image into the icon area; false when none
// is set, so that the default icon shows.
bool paint_icon_picture(PictureRuntime& rt, platform::HWND hwnd);

}  // namespace kova
