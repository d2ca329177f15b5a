// The colours the picture tests draw and look for.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace kova::testing {

inline constexpr platform::COLORREF kRed = platform::RGB(255, 0, 0);
inline constexpr platform::COLORREF kGreen = platform::RGB(0, 255, 0);
inline constexpr platform::COLORREF kBlue = platform::RGB(0, 0, 255);
inline constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
inline constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0);

}  // namespace kova::testing
