/*
 * Starts the process up to its message loop. It records the command line as the program file name,
 * picks a temporary print-file name, starts the file system at the current folder, registers the
 * class and creates the main window, whose WM_CREATE loads the program. message_loop then
 * dispatches messages while session-end signals are watched. WinMain runs the two in order and
 * returns the exit status either way.
 */
#include "host/process_start.h"

#include <filesystem>

#include "devices/files.h"
#include "host/file_closing.h"
#include "host/host_runtime.h"
#include "host/main_window.h"
#include "host/session_end.h"
#include "platform/kernel/temp_files.h"

namespace kova {

using namespace platform;

bool start_process(HostRuntime& rt, const std::string& command_line) {
    WindowManager& user = rt.platform.user();
    rt.program.ProgramFileName = command_line;
    rt.print_file.Name = GetTempFileName("KRX");
    std::error_code error;
    // On failure current_path fills the error code and gives an empty path instead of throwing.
    start_file_system(rt, std::filesystem::current_path(error).string());

    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    // The lambda holds rt by reference, so rt must outlive every message to the window.
    wc.lpfnWndProc = [&rt](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return KOVAWNDPROC(rt, hwnd, msg, wParam, lParam);
    };
    wc.hIcon = user.LoadIcon(0, "icon");
    wc.lpszMenuName = "KOVA";
    wc.lpszClassName = "KOVA";
    if (!user.RegisterClass(wc)) return false;

    const HWND main = user.CreateWindow("KOVA", "", WS_OVERLAPPEDWINDOW, HWND{});
    // Creation has already loaded the program; a failed load set EndAtOnce, so the window is never
    // shown.
    if (!main || rt.host.EndAtOnce) return false;
    rt.host.MainWindow = main;
    user.ShowWindow(main, SW_SHOWNORMAL);
    user.UpdateWindow(main);
    return true;
}

int message_loop(HostRuntime& rt) {
    WindowManager& user = rt.platform.user();
    MSG msg;
    watch_session_end(rt);
    // EndAtOnce ends the loop before the next GetMessage even while messages are still queued.
    while (!rt.host.EndAtOnce && user.GetMessage(msg)) {
        user.TranslateMessage(msg);
        user.DispatchMessage(msg);
    }
    stop_watching_session_end(rt);
    // A program that waited for input that can never come stops without its clean-up:
    // its files must still be written, and its temporary print file must not stay behind.
    close_files_at_end(rt);
    rt.print_file.remove();
    return static_cast<int>(rt.host.Exit);
}

int WinMain(HostRuntime& rt, const std::string& command_line) {
    if (!start_process(rt, command_line)) {
        rt.print_file.remove();
        return static_cast<int>(rt.host.Exit);
    }
    return message_loop(rt);
}

}  // namespace kova
