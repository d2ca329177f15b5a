// Handles of different kinds do not mix, and plain numbers do not pass for handles.
#include <type_traits>

#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

namespace platform {

static_assert(!std::is_convertible_v<HDC, HWND> && !std::is_constructible_v<HWND, HDC>);
static_assert(!std::is_convertible_v<HWND, HDC> && !std::is_constructible_v<HDC, HWND>);
static_assert(!std::is_convertible_v<HGDIOBJ, HMENU> && !std::is_convertible_v<HMENU, HWND>);
static_assert(!std::is_convertible_v<int, HWND> && !std::is_convertible_v<HWND, int>);
static_assert(sizeof(HWND) == 2 && sizeof(HDC) == 2 && sizeof(HGDIOBJ) == 2);
static_assert(!HWND{} && HWND(7).value == 7 && HWND(0x10005).value == 5);

}  // namespace platform
