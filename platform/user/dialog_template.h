// A dialog as a resource describes it: its frame and its controls, placed in dialog units
// (a quarter of the system font's average character width across, an eighth of its
// height down).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DialogItem {
    std::string class_name;
    std::string text;
    int id = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::uint32_t style = 0;  // WS_CHILD and WS_VISIBLE are implied
};

struct DialogTemplate {
    std::uint32_t style = 0;
    int x = 0;  // from the owner's client area
    int y = 0;
    int cx = 0;  // of the client area
    int cy = 0;
    std::string caption;
    std::vector<DialogItem> items;
};

}  // namespace platform
