// The main window "KOVA" and its window procedure, which routes messages into the
// interpreter.
#pragma once

#include "platform/types.h"

namespace kova {

struct HostRuntime;

platform::LRESULT KOVAWNDPROC(HostRuntime& rt, platform::HWND hwnd, platform::UINT msg,
                              platform::WPARAM wParam, platform::LPARAM lParam);

// WM_DESTROY: releases the program's resources and ends the message loop.
void clean_up(HostRuntime& rt);

}  // namespace kova
