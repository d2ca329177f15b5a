// The file-open dialog: its state, kept between calls, and the function that runs it.
#pragma once

#include <string>

namespace kova {

struct DialogRuntime;

struct OpenDialogState {
    std::string OpenTitle;
    std::string OpenDirectory;  // listed before the file pattern, with its final '\' or ':'
    std::string OpenSpec = "*.*";
    std::string OpenExtension = ".dat";  // changed only by a listing with a plain extension
    std::string OpenFileName;            // the result; empty after Cancel
};

void fn_open_dialog(DialogRuntime& rt);

}  // namespace kova
