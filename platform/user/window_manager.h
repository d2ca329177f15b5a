// Windows, window procedures, the message queue, timers and modal loops.
// Message order: sent messages run at once; then posted messages in order; then input;
// then WM_TIMER for due timers. Modal loops dispatch to every window.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/kernel/clock.h"
#include "platform/types.h"

namespace platform {

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A dialog procedure answers TRUE for a message it handled.
using DLGPROC = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc;
    std::string lpszMenuName;
    std::string lpszClassName;
};

// Counters that tests read instead of watching the wall clock.
struct WindowManagerStats {
    std::uint64_t set_timer_calls = 0;
    std::uint64_t dispatched = 0;
};

class WindowManager {
  public:
    WindowManager(Clock& clock, Backend& backend);

    BOOL RegisterClass(const WNDCLASS& wc);
    // WM_CREATE is sent before the handle is returned; a -1 answer destroys the window.
    HWND CreateWindow(std::string_view class_name, std::string_view title, std::uint32_t style,
                      HWND parent);
    BOOL DestroyWindow(HWND hwnd);
    BOOL IsWindow(HWND hwnd) const;
    BOOL ShowWindow(HWND hwnd, int show);
    void UpdateWindow(HWND hwnd);
    BOOL EnableWindow(HWND hwnd, BOOL enable);
    BOOL IsWindowEnabled(HWND hwnd) const;
    void SetWindowText(HWND hwnd, std::string_view text);
    std::string GetWindowText(HWND hwnd) const;
    LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Waits for the next message; false when it is WM_QUIT.
    BOOL GetMessage(MSG& msg);
    void TranslateMessage(const MSG&) {}
    LRESULT DispatchMessage(const MSG& msg);
    void PostQuitMessage(int exit_code);

    UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms);
    BOOL KillTimer(HWND hwnd, UINT id);
    std::uint32_t GetCurrentTime() const { return static_cast<std::uint32_t>(clock_.now()); }

    // Runs a nested modal loop until EndDialog; the owner is disabled meanwhile.
    int DialogBox(std::string_view template_name, HWND owner, DLGPROC proc);
    BOOL EndDialog(HWND dialog, int result);
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

    const WindowManagerStats& stats() const { return stats_; }

  private:
    struct Window {
        std::string class_name;
        std::string text;
        std::uint32_t style = 0;
        HWND parent = 0;
        bool visible = false;
        bool enabled = true;
        WNDPROC proc;
        // Modal dialog state.
        DLGPROC dialog_proc;
        std::optional<int> dialog_result;
    };
    struct Timer {
        UINT elapse = 0;
        Milliseconds due = 0;
    };

    Window* find(HWND hwnd);
    const Window* find(HWND hwnd) const;
    std::optional<MSG> next_input();
    std::optional<MSG> due_timer();
    std::optional<Milliseconds> next_timer_due() const;

    Clock& clock_;
    Backend& backend_;
    std::map<std::string, WNDCLASS, std::less<>> classes_;
    std::map<HWND, Window> windows_;
    HWND next_handle_ = 1;
    std::deque<MSG> posted_;
    std::vector<MSG> input_;
    std::map<std::pair<HWND, UINT>, Timer> timers_;
    std::optional<int> quit_code_;
    WindowManagerStats stats_;
};

}  // namespace platform
