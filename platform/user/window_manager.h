// Windows, window procedures, the message queue, painting, input, timers and modal loops.
// Message order: sent messages run at once; then posted messages in order; then input;
// then WM_PAINT for windows that need painting; then WM_TIMER for due timers. Modal loops
// dispatch to every window.
#pragma once

#include <array>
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
#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/local_memory.h"
#include "platform/types.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog_template.h"
#include "platform/user/message_ring.h"
#include "platform/user/scripted_input.h"
#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace platform {

struct MessageBoxState;

// The class of drop-down menu windows.
inline constexpr std::string_view kMenuClassName = "#32768";

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc;
    HBRUSH hbrBackground;
    HICON hIcon = 0;
    std::string lpszMenuName;
    std::string lpszClassName;
};

// Counters that tests read instead of watching the wall clock.
struct WindowManagerStats {
    std::uint64_t set_timer_calls = 0;
    std::uint64_t dispatched = 0;
};

// Class and template names are not case-sensitive.
struct NoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class WindowManager {
  public:
    // Registers the control classes "Edit", "ListBox", "ComboBox", "Button" and "Static".
    WindowManager(Clock& clock, Backend& backend, Gdi& gdi, LocalMemory& local);

    BOOL RegisterClass(const WNDCLASS& wc);
    // WM_CREATE is sent before the handle is returned; a -1 answer destroys the window.
    // Child windows take `id` as their control id.
    HWND CreateWindow(std::string_view class_name, std::string_view title, std::uint32_t style,
                      int x, int y, int width, int height, HWND parent, int id = 0);
    HWND CreateWindow(std::string_view class_name, std::string_view title, std::uint32_t style,
                      HWND parent) {
        return CreateWindow(class_name, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, parent);
    }
    BOOL DestroyWindow(HWND hwnd);
    BOOL IsWindow(HWND hwnd) const;
    HWND GetParent(HWND hwnd) const;
    int GetDlgCtrlID(HWND hwnd) const;
    HWND GetDlgItem(HWND parent, int id) const;
    // In the order they were made.
    std::vector<HWND> children(HWND parent) const;
    // The top-level windows, the most recently made first (handle numbers go round, so
    // they do not tell).
    std::vector<HWND> top_levels_newest_first() const;
    LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // From now on `proc` serves the window.
    void SubclassWindow(HWND hwnd, WNDPROC proc);

    // Text and style. The text is the window's to keep: an edit control answers from its
    // own block.
    void SetWindowText(HWND hwnd, std::string_view text);
    std::string GetWindowText(HWND hwnd);
    int GetWindowTextLength(HWND hwnd);
    std::uint32_t GetWindowStyle(HWND hwnd) const;
    std::uint32_t SetWindowStyle(HWND hwnd, std::uint32_t style);
    // GWL_STYLE and GWL_ID; other indexes give 0.
    std::int32_t GetWindowLong(HWND hwnd, int index) const;
    std::int32_t SetWindowLong(HWND hwnd, int index, std::int32_t value);
    bool has_menu_bar(HWND hwnd) const { return static_cast<bool>(GetMenu(hwnd)); }

    // Menus. By command, an item is looked for in the drop-downs too.
    HMENU CreateMenu();
    BOOL DestroyMenu(HMENU menu);
    HMENU LoadMenu(std::string_view name);
    BOOL AppendMenu(HMENU menu, UINT flags, UINT id, std::string_view text);
    BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, std::string_view text);
    // By position, a position past the end appends.
    BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, std::string_view text);
    BOOL InsertMenu(HMENU menu, UINT position, UINT flags, HMENU popup, std::string_view text);
    // Destroys the drop-down of the item too.
    BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
    BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, std::string_view text);
    // Each gives the state before (MF_CHECKED; MF_GRAYED, MF_DISABLED), -1 for no such item.
    int CheckMenuItem(HMENU menu, UINT id, UINT check);
    int EnableMenuItem(HMENU menu, UINT id, UINT enable);
    UINT GetMenuState(HMENU menu, UINT id, UINT flags) const;  // MENU_NO_ITEM for none
    int GetMenuItemCount(HMENU menu) const;
    UINT GetMenuItemID(HMENU menu, int position) const;  // MENU_NO_ITEM for a drop-down
    HMENU GetSubMenu(HMENU menu, int position) const;
    std::string GetMenuString(HMENU menu, UINT id, UINT flags) const;
    HMENU GetMenu(HWND hwnd) const;
    BOOL SetMenu(HWND hwnd, HMENU menu);
    BOOL DrawMenuBar(HWND hwnd);
    // Where an item lies on the screen: a title of the window's bar, or an item of the
    // drop-down of one of its titles, where that opens.
    BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT& rect);
    // Whether a menu of the bar is open now.
    bool menu_open() const { return tracking_.has_value(); }
    // Whether mouse or keyboard input waits to be taken.
    BOOL GetInputState() const { return input_.empty() ? 0 : 1; }

    // Showing and geometry.
    BOOL ShowWindow(HWND hwnd, int show);
    BOOL IsWindowVisible(HWND hwnd) const;
    BOOL IsIconic(HWND hwnd) const;
    BOOL IsZoomed(HWND hwnd) const;
    BOOL OpenIcon(HWND hwnd) { return ShowWindow(hwnd, SW_RESTORE); }
    BOOL CloseWindow(HWND hwnd) { return ShowWindow(hwnd, SW_MINIMIZE); }
    // Turns the caption to the other look (or back to the true one); the look before, 1 active.
    BOOL FlashWindow(HWND hwnd, BOOL invert);
    BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
    BOOL GetWindowRect(HWND hwnd, RECT& rect) const;
    BOOL GetClientRect(HWND hwnd, RECT& rect) const;
    void ScreenToClient(HWND hwnd, POINT& point) const;
    void ClientToScreen(HWND hwnd, POINT& point) const;
    HWND WindowFromPoint(POINT screen) const;
    int GetSystemMetrics(int index) const;
    COLORREF GetSysColor(int index) const;
    // A brush of a system colour that lives as long as the window manager; none for an
    // index that names no system colour.
    HBRUSH system_brush(int index);

    // Enabling, focus and activation.
    BOOL EnableWindow(HWND hwnd, BOOL enable);
    BOOL IsWindowEnabled(HWND hwnd) const;
    HWND SetFocus(HWND hwnd);
    HWND GetFocus() const { return focus_; }
    HWND SetActiveWindow(HWND hwnd);
    HWND GetActiveWindow() const { return active_; }

    // Painting. A DC of a window draws in its client pixels, clipped to what it shows.
    HDC GetDC(HWND hwnd);
    int ReleaseDC(HWND hwnd, HDC hdc);
    // The DC of the menu bar strip of a top-level window.
    HDC GetMenuBarDC(HWND hwnd);
    void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
    void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
    void ValidateRect(HWND hwnd, const RECT* rect);
    BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) const;
    // Copies the area that needs painting into `region`; gives the region's kind.
    int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) const;
    HDC BeginPaint(HWND hwnd, PAINTSTRUCT& paint);
    void EndPaint(HWND hwnd, const PAINTSTRUCT& paint);
    // Sends WM_PAINT at once when the window needs painting, WM_PAINTICON when its icon
    // does.
    void UpdateWindow(HWND hwnd);
    // Paints what waits to be painted in the window and in all its descendants.
    void update_window_tree(HWND hwnd);
    // Moves the client pixels by (dx, dy) and invalidates the strip uncovered.
    void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
    // The pixels a window shows: its top-level surface, and the client area's place on it.
    std::shared_ptr<Surface> surface_of(HWND hwnd) const;
    RECT client_on_surface(HWND hwnd) const;

    // Messages.
    BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Whether no posted message waits: one posted now would be the next a loop takes.
    bool nothing_posted() const { return posted_.empty(); }
    LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A message that carries text (WM_SETTEXT, LB_ADDSTRING, EM_REPLACESEL...) or answers
    // with text (WM_GETTEXT, LB_GETTEXT, EM_GETLINE...): a 32-bit parameter cannot point
    // at it, so it travels in message_text(), which the procedure reads or fills.
    LRESULT SendTextMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                            std::string_view text, std::string* answer = nullptr);
    std::string& message_text() { return message_text_; }
    // Waits for the next message; false when it is WM_QUIT.
    BOOL GetMessage(MSG& msg);
    // Takes the next message without waiting; false when there is none.
    BOOL PeekMessage(MSG& msg);
    void TranslateMessage(const MSG&) {}
    // Keys for a dialog go through its keyboard interface first (Tab, Enter, Esc...).
    LRESULT DispatchMessage(const MSG& msg);
    // The dialog keys of a window and its controls: all of them for dialogs; a window
    // with controls of its own may ask for Tab and Shift+Tab alone.
    void set_dialog_keys(HWND hwnd, DialogKeys keys);
    // Negative while the key is held down.
    int GetKeyState(WPARAM key) const;
    void PostQuitMessage(int exit_code);

    // Mouse and cursor.
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    HWND GetCapture() const { return capture_; }
    void GetCursorPos(POINT& point) const { point = cursor_pos_; }
    void SetCursorPos(int x, int y);
    HCURSOR LoadCursor(int instance, int id) const;
    HCURSOR SetCursor(HCURSOR cursor);

    // Icons: the module has one, "icon"; other names give 0.
    HICON LoadIcon(int instance, std::string_view name) const;
    BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
    // A minimised top-level window shows its icon area, painted through WM_PAINTICON.
    std::shared_ptr<Surface> icon_area_of(HWND hwnd) const;
    // What the desktop shows as the window's icon instead of the class icon.
    void SetDesktopIcon(HWND hwnd, int width, int height, std::vector<std::uint32_t> argb);
    UINT GetDoubleClickTime() const { return 500; }

    // Scripted input (see scripted_input.h): each call takes the next key, click or close,
    // clicking the menu choices that stand before it; a key goes to the focused window as
    // WM_KEYDOWN, WM_CHAR and WM_KEYUP. False when the script is used up, when an answer
    // stands first, or when the step cannot be done: script_error() then says why and the
    // message loop ends. `wait`: the program can do nothing until a key comes.
    void set_key_script(std::string_view ansi) { set_script(key_steps(ansi)); }
    void set_script(std::deque<ScriptStep> steps);
    void append_script(std::deque<ScriptStep> steps);
    bool type_scripted_key(bool wait = true);
    // Asked for more steps when the script is used up (a terminal's typed lines);
    // `wait` as above.
    using ScriptSource = std::function<std::deque<ScriptStep>(bool wait)>;
    void set_script_source(ScriptSource source) { script_source_ = std::move(source); }
    const std::optional<ScriptError>& script_error() const { return script_error_; }
    // Whose controls a step clicks (the program's current window), and whether the
    // program waits for a step: a message loop with nothing else to do then takes one.
    void set_script_hooks(std::function<HWND()> current_window, std::function<bool()> waiting);
    // Queues the messages of one typed Windows-1252 character.
    void type_character(std::uint8_t ch);

    // Something outside the window system that the message loops listen to: a wait ends
    // when `wake_fd` becomes readable, and `check` runs before each message is taken, so
    // that it can post what arrived.
    void set_outside_source(int wake_fd, std::function<void()> check);

    // Scripted input for a run nobody watches: when nothing is due now, before a virtual
    // clock jumps or the loop waits, the handlers are asked from the newest down until one
    // acts (true). A dialog pushes one for its life.
    using IdleHandler = std::function<bool()>;
    void push_idle_handler(IdleHandler handler) { idle_handlers_.push_back(std::move(handler)); }
    void pop_idle_handler() { idle_handlers_.pop_back(); }
    // A dialog of a run nobody watches takes its steps from the script: the answer at
    // the front, "" when the script is used up; none when another step stands first or
    // the user answers on a screen.
    std::optional<std::string> answer_dialog();
    void log_line(std::string_view line) { backend_.log_line(line); }

    void MessageBeep(UINT) { backend_.beep(); }

    UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms);
    BOOL KillTimer(HWND hwnd, UINT id);
    std::uint32_t GetCurrentTime() const { return static_cast<std::uint32_t>(clock_.now()); }

    // Templates that DialogBox and CreateDialog build dialogs from.
    void register_dialog_template(std::string_view name, DialogTemplate dialog);
    // Runs a nested modal loop until EndDialog; the owner is disabled meanwhile. The
    // procedure receives WM_INITDIALOG with its controls made.
    int DialogBox(std::string_view template_name, HWND owner, DLGPROC proc);
    // A modeless dialog, shown after WM_INITDIALOG when its template says visible.
    HWND CreateDialog(std::string_view template_name, HWND owner, DLGPROC proc);
    BOOL EndDialog(HWND dialog, int result);
    // The pixels of a dialog unit: x from a quarter, y from an eighth of the system font.
    POINT dialog_base_units();
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);
    // Fills a dialog's list box with a listing of the program's drives (see dir_list.h) and
    // shows the folder in its static control (none for 0); false, changing nothing, when
    // the folder cannot be listed.
    BOOL DlgDirList(HWND dialog, std::string_view path_spec, int list_id, int static_id,
                    UINT attributes, const DriveMap& drives, DosDirectories& dirs);
    // The same listing in a combo box.
    BOOL DlgDirListComboBox(HWND dialog, std::string_view path_spec, int combo_id, int static_id,
                            UINT attributes, const DriveMap& drives, DosDirectories& dirs);
    // The list box's selected entry, a folder or drive ready for a file pattern; true for
    // those, false for a file or no selection.
    BOOL DlgDirSelect(HWND dialog, std::string& selected, int list_id);
    // Answers every open message box, and from now on every new one at once, with its
    // first button (Yes, OK, Abort, Retry): an outside request to end, repeated,
    // overrides questions nobody answers.
    void answer_message_boxes();

    // Shows what changed on the display.
    void present();
    // The same while a program runs: at most every few milliseconds.
    void present_now_and_then();
    // Whether no message waits that a message loop would take now: posted, input, a paint
    // or a due timer. Reads the clock only while a timer runs, and polls the backend's
    // input (and refreshes the display) only on every few calls: input arrives at no
    // particular moment anyway. The common answer, with no timer, nothing to poll and no
    // window changed, takes no call.
    [[gnu::always_inline]] bool nothing_waits() {
        if (outside_check_) outside_check_();
        if (!posted_.empty() || quit_code_ || !input_.empty()) return false;
        const bool poll = ++busy_checks_ % kPollEvery == 0;
        if (poll || unpainted_at_ != windows_.changes() || !timers_.empty()) {
            return nothing_due(poll);
        }
        return true;
    }
    // Whether a busy program may skip its trip through the message loop, asked after every
    // slice: when nothing waits, but never on a virtual clock, where time stands still
    // while a program runs and tests stop busy programs between slices.
    [[gnu::always_inline]] bool nothing_to_serve() { return !virtual_clock_ && nothing_waits(); }

    const WindowManagerStats& stats() const { return stats_; }
    Gdi& gdi() { return gdi_; }
    LocalMemory& local() const { return local_; }

  private:
    bool answering_every_box_ = false;
    struct Timer {
        HWND hwnd;
        UINT id = 0;
        UINT elapse = 0;
        Milliseconds due = 0;
    };
    struct MenuTracking {
        HWND owner;
        int title = -1;  // the lit title of the bar
        HWND drop_down;  // the open drop-down's window
        HMENU drop_menu;
        int item = -1;  // the lit item of the drop-down
        std::optional<UINT> chosen;
        bool done = false;
    };
    struct MenuHit {
        int title = -1;
        int item = -1;
        bool in_drop_down = false;
    };
    struct ItemPlace {
        HMENU menu;
        std::size_t index = 0;
    };
    struct LastClick {
        HWND hwnd;
        POINT position;
        Milliseconds time = 0;
    };

    Window* find(HWND hwnd) { return windows_.find(hwnd); }
    const Window* find(HWND hwnd) const { return windows_.find(hwnd); }
    HWND top_level_of(HWND hwnd) const;
    RECT client_insets(const Window& window) const;
    RECT client_rect_in_window(const Window& window) const;
    POINT client_origin_on_screen(HWND hwnd) const;
    RECT visible_client_on_surface(HWND hwnd) const;
    RECT default_rect(std::uint32_t style, HWND parent);
    void place(HWND hwnd, RECT rect, bool repaint);
    // Applies a change of rectangle, frame or menu bar, then reports the new size and
    // place to the window and repaints it.
    void reshape(HWND hwnd, const std::function<void(Window&)>& change, bool repaint);
    POINT surface_size(HWND hwnd) const;
    std::shared_ptr<Surface> ensure_surface(HWND hwnd);
    // Keeps an existing surface as large as the client area and the menu bar.
    void fit_surface(HWND hwnd);
    void sync_display(HWND hwnd);
    WindowView view_of(HWND hwnd, const Window& window) const;
    bool is_shown(HWND hwnd) const;
    void invalidate(HWND hwnd, Area area, bool erase);
    void invalidate(HWND hwnd, const RECT& rect, bool erase) {
        invalidate(hwnd, Area(rect), erase);
    }
    std::optional<MSG> next_paint() const;
    std::optional<MSG> next_input();
    // Turns what the backend has received into input messages.
    void poll_backend();
    // The rest of `nothing_to_serve`: the backend polled first when asked.
    bool nothing_due(bool poll);
    void translate(const InputEvent& event);
    void mouse_input(const InputEvent& event);
    HWND child_at(HWND hwnd, POINT client) const;
    std::optional<MSG> due_timer();
    std::optional<Milliseconds> next_timer_due() const;
    std::optional<MSG> next_message();
    bool idle_acted();
    void take_menu_choice(std::string_view choice);
    // The message box of a run nobody watches, logged and answered from the script.
    int answer_message_box(std::string_view text, std::string_view caption, UINT type);
    // The step at the front, asking the source for more when there is none.
    const ScriptStep* next_step(bool wait);
    // The command of a choice the window's bar offers now; none when it is missing, grey,
    // disabled, or the window is disabled.
    std::optional<UINT> available_choice(HWND hwnd, std::string_view choice) const;
    // The default window procedure's answer to a message it does not ignore.
    [[gnu::noinline]] LRESULT default_answer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A new window with its handle and its parent (child windows) or owner (top-level
    // windows), made in its place for the caller to fill.
    std::pair<HWND, Window&> create_window(HWND parent, HWND owner);
    void register_control_classes();
    // The dialog window and its controls, as its template lays them out; no WM_INITDIALOG.
    // `layout` none: an empty frame with the template's name as its caption.
    HWND build_dialog(const DialogTemplate* layout, std::string_view name, HWND owner,
                      DialogProcedure proc, bool modal);
    const DialogTemplate* find_template(std::string_view name) const;
    void paint_border(HWND hwnd);
    // The dialog keys: moving through tab stops, clicking the default button, cancelling.
    bool dialog_key(HWND dialog, const MSG& msg);
    void move_focus(HWND dialog, bool backwards);
    void take_class_icon(Window& window, HICON icon);
    // BeginPaint of a minimised window answering WM_PAINTICON: the whole icon area, erased.
    HDC begin_icon_paint(Window& window, PAINTSTRUCT& paint);
    // Runs until the dialog has a result; then enables the owner again unless it was
    // disabled before, and destroys the dialog.
    int modal_loop(HWND dialog, HWND owner, BOOL owner_was_disabled);
    int run_message_box(HWND owner, std::string_view text, std::string_view caption, UINT type);
    // Makes a new window the box's window, centred on the screen around a client area of
    // the size.
    void message_box_window(Window& window, std::string_view caption, POINT client_size,
                            std::shared_ptr<MessageBoxState> state);

    // Scripted steps.
    static constexpr int kFirstScriptControlId = 1300;
    bool take_step_when_idle();
    std::optional<std::string> take_step(const ScriptStep& step);
    std::optional<std::string> click_control(HWND window, const ScriptStep& step);
    void press_key(WPARAM key, std::uint8_t ch, bool shift);
    void click_at(POINT screen, int times);

    // Menus.
    Menu* find_menu(HMENU menu);
    const Menu* find_menu(HMENU menu) const;
    std::optional<ItemPlace> find_item(HMENU menu, UINT position, UINT flags, int depth = 0) const;
    MenuItem* item_at(const ItemPlace& place);
    BOOL insert_item(HMENU menu, UINT position, UINT flags, MenuItem item);
    int change_state(HMENU menu, UINT id, UINT flags, UINT mask);
    HDC menu_font_dc();
    // The titles of a window's bar, in the pixels of its strip.
    std::vector<RECT> menu_bar_layout(HWND hwnd);
    void paint_menu_bar(HWND hwnd);
    // The rows of a drop-down in its client pixels, and the size of its window.
    std::vector<RECT> drop_down_layout(HMENU menu, POINT& size);
    void paint_drop_down(HWND hwnd);
    // The screen rectangle of the drop-down of a title of the bar.
    RECT drop_down_place(HWND owner, int title, HMENU menu);
    HWND open_drop_down(HWND owner, int title, HMENU menu);
    // Menu choosing: the modal loop and its steps.
    void track_menu(HWND owner, const std::function<void()>& start);
    void menu_click(HWND hwnd, POINT screen);
    void menu_system_key(HWND hwnd, UINT msg, WPARAM key);
    void end_menu_of(HWND owner);
    const MenuItem* bar_item(int title) const;
    MenuHit menu_hit(POINT screen);
    void close_drop_down();
    void select_title(int title, bool open, bool first_item);
    void highlight_item(int item);
    void step_item(int direction);
    void choose(const MenuItem* item);
    void choose_item(int index);
    int title_with_mnemonic(char letter) const;
    void menu_character(char letter);
    void menu_mouse(const MSG& msg);
    void menu_key(const MSG& msg);

    Clock& clock_;
    Backend& backend_;
    Gdi& gdi_;
    LocalMemory& local_;
    // Never unregistered: windows keep their class's name and procedure.
    std::map<std::string, WNDCLASS, NoCase> classes_;
    std::map<std::string, DialogTemplate, NoCase> templates_;
    std::array<HBRUSH, COLOR_ENDCOLORS + 1> system_brushes_{};
    WindowTable windows_;
    std::uint32_t next_handle_ = 1;
    std::uint64_t windows_made_ = 0;
    std::string message_text_;
    std::array<bool, 256> keys_down_{};
    MessageRing posted_;
    MessageRing input_;
    // A handful at most: a vector keeps setting and killing them free of allocation.
    std::vector<Timer> timers_;
    Milliseconds last_present_ = 0;
    int inputs_since_present_ = 0;
    unsigned busy_checks_ = 0;  // calls of nothing_waits
    static constexpr unsigned kPollEvery = 16;
    const bool virtual_clock_;
    // The window table's change count when a look for a due paint last found none.
    std::optional<std::uint64_t> unpainted_at_;
    std::optional<int> quit_code_;
    HWND focus_;
    HWND active_;
    HWND capture_;
    HWND mouse_over_;
    POINT cursor_pos_;
    HCURSOR cursor_ = IDC_ARROW;
    int buttons_ = 0;  // MK_ bits held down
    LastClick last_click_;
    std::deque<ScriptStep> script_;
    std::optional<ScriptError> script_error_;
    std::function<HWND()> script_window_;
    std::function<bool()> script_waiting_;
    std::map<HMENU, Menu> menus_;
    std::uint32_t next_menu_ = 1;
    std::optional<MenuTracking> tracking_;
    WPARAM last_system_key_ = 0;
    std::function<void()> outside_check_;
    std::vector<IdleHandler> idle_handlers_;
    ScriptSource script_source_;
    int cascade_ = 0;
    std::uint64_t paints_begun_ = 0;
    WindowManagerStats stats_;
    HWND painting_icon_;  // the window WM_PAINTICON is being sent to
    std::uint64_t icon_serial_ = 0;
};

}  // namespace platform
