// Command and timer identifiers the runtime sends itself.
#pragma once

#include "platform/types.h"

namespace kova {

inline constexpr platform::WPARAM CMD_MODAL_DIALOG = 95;
inline constexpr platform::WPARAM CMD_CONTINUE = 98;
inline constexpr platform::WPARAM CMD_PRINT_FILE = 99;      // to the main window
inline constexpr platform::WPARAM CMD_DIALOG_CLOSE = 99;    // to a program window
inline constexpr platform::WPARAM FIRST_CONTROL_ID = 1300;  // below: menu items

inline constexpr platform::UINT TIMER_RESUME = 1;
inline constexpr platform::UINT TIMER_EVENT = 2;
inline constexpr platform::UINT TIMER_SLEEP = 3;
inline constexpr platform::UINT TIMER_COM_BASE = 3;

inline constexpr const char* RUNTIME_ERROR_CAPTION = "*** RUNTIME ERROR ***";
// What a message box without a caption of its own shows.
inline constexpr const char* DEFAULT_CAPTION = "Error";

}  // namespace kova
