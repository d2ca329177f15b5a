#include "host/process_start.h"

#include "host/main_window.h"
#include "interpreter/runtime.h"
#include "platform/kernel/temp_files.h"

namespace kova {

int WinMain(Runtime& rt, const std::string& command_line) {
    using namespace platform;
    WindowManager& user = rt.platform.user();

    rt.program.ProgramFileName = command_line;
    rt.print_file.Name = GetTempFileName("KRX");

    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = [&rt](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return KOVAWNDPROC(rt, hwnd, msg, wParam, lParam);
    };
    wc.lpszMenuName = "KOVA";
    wc.lpszClassName = "KOVA";
    if (!user.RegisterClass(wc)) return static_cast<int>(ExitStatus::LoadFailed);

    const HWND main = user.CreateWindow("KOVA", "", WS_OVERLAPPEDWINDOW, 0);
    if (main == 0 || rt.host.EndAtOnce) return static_cast<int>(rt.host.Exit);
    rt.host.MainWindow = main;
    user.ShowWindow(main, SW_SHOWNORMAL);
    user.UpdateWindow(main);

    MSG msg;
    while (user.GetMessage(msg)) {
        user.TranslateMessage(msg);
        user.DispatchMessage(msg);
        if (rt.host.EndAtOnce) break;
    }
    // The program stopped without its clean-up (it waited for input that never came):
    // the temporary print file must not stay behind.
    rt.print_file.remove();
    return static_cast<int>(rt.host.Exit);
}

}  // namespace kova
