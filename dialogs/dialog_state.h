// The program's dialogs and windows and their controls: the rows of the window table
// beyond what the screen keeps, the control tables, the edit bindings and the events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "screen/text_screen.h"

namespace kova {

inline constexpr int kFirstModalLevel = 1;
inline constexpr int kLastModalLevel = 5;
inline constexpr int kFirstProgramWindow = 6;  // program window n has index n + 5
inline constexpr int kControlSlots = 99;       // indices 0 to 98
inline constexpr int kCopiedControls = 39;     // the wait copies controls 1 to 39
inline constexpr int kNoReturnIndex = 99;

// The kind letters of the control table.
enum ControlKind : char {
    KIND_NONE = 0,
    KIND_EDIT = 'E',
    KIND_LIST = 'L',
    KIND_COMBO = 'G',
    KIND_BUTTON = 'B',
    KIND_CHECK = 'C',
    KIND_RADIO = 'R',
    KIND_STATIC = 'S',
    KIND_FRAME = 'X',
    KIND_GROUP = 'j',
};

struct Control {
    char kind = KIND_NONE;
    std::uint8_t color = 0;  // the ColorByte current when it was made
    platform::HWND handle;   // none: no control
    std::int16_t value = 0;
    // E: the VariableBlock offset of the bound variable's descriptor; B, C, R, L, G: the
    // CodeBlock offset of the expression naming the control's variable.
    std::uint16_t binding = 0;
    bool bound = false;  // an edit still bound to its variable
};

using ControlTable = std::array<Control, kControlSlots>;

// A string variable whose text an edit control holds while it is bound.
struct EditBinding {
    std::uint16_t descriptor = 0;  // VariableBlock offset of its StringDescriptor
    int window = 0;
    int index = 0;
};

struct DialogState {
    std::array<ControlTable, kOutputWindows> controls{};
    std::vector<EditBinding> edit_bindings;
    // Set while the program's own statements change controls and bound variables:
    // what the controls report then is no user input.
    bool muted = false;
    // The last brush each window returned for WM_CTLCOLOR.
    std::array<platform::HBRUSH, kOutputWindows> brushes{};
    // The window each modal level was opened from.
    std::array<int, kLastModalLevel + 1> opened_from{};
    int ReturnIndex = kNoReturnIndex;
    std::uint32_t closed_all = 0;  // counts the closings of every window at once
    std::int16_t EventSource = 0;
    std::uint16_t NotificationCode = 0;
    // What the opening statement gave, for WM_INITDIALOG.
    platform::RECT opening;
    std::string opening_title;
};

}  // namespace kova
