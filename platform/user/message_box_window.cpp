// The message box on a screen: our own window with an icon, the text and a row of
// buttons, run by a modal loop so that timers and posted messages keep flowing.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/control_drawing.h"
#include "platform/user/control_support.h"
#include "platform/user/window_manager.h"

namespace platform {

// Labels view string literals from buttons_of. rect is filled by lay_out in client coordinates and
// used both for drawing and for hit tests.
struct MessageBoxButton {
    int id;
    std::string_view label;
    RECT rect;
};

// Shared through a shared_ptr by run_message_box and the window procedure, which also changes
// chosen while the box is open.
struct MessageBoxState {
    UINT type = MB_OK;
    std::vector<std::string> lines;
    std::vector<MessageBoxButton> buttons;
    std::size_t chosen = 0;  // the default button, moved by Tab and the arrow keys
    // A starting value only; lay_out replaces it with the measured font height.
    int line_height = 16;
    int text_left = 0;
};

namespace {

using Button = MessageBoxButton;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr int kMinButtonWidth = 80;
constexpr std::string_view kMessageBoxClass = "#MessageBox";
// Our own message to a message box: answer with the first button.
constexpr UINT kAnswerFirstButton = WM_USER + 0x100;

// Buttons in left-to-right order; an unknown type falls back to a single OK, so the list is never
// empty.
std::vector<Button> buttons_of(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "Abort", {}}, {IDRETRY, "Retry", {}}, {IDIGNORE, "Ignore", {}}};
        case MB_YESNOCANCEL:
            return {{IDYES, "Yes", {}}, {IDNO, "No", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_YESNO:
            return {{IDYES, "Yes", {}}, {IDNO, "No", {}}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "Retry", {}}, {IDCANCEL, "Cancel", {}}};
        default:
            return {{IDOK, "OK", {}}};
    }
}

// Always yields at least one line, and carriage returns are dropped. Example: "a\r\nb\n" gives
// "a", "b" and a final empty line.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

// What Escape and the close box answer: Cancel where there is one, OK alone otherwise.
std::optional<int> cancel_answer(const MessageBoxState& state) {
    for (const Button& button : state.buttons) {
        if (button.id == IDCANCEL) return IDCANCEL;
    }
    // Types without Cancel, such as Yes/No, get no answer, so Escape and the close box leave the
    // box open.
    if ((state.type & MB_TYPEMASK) == MB_OK) return IDOK;
    return std::nullopt;
}

void draw_icon(Gdi& gdi, HDC hdc, UINT icon, int x, int y) {
    // Any nonzero icon other than the three listed gets the blue "i" look.
    if (icon == 0) return;
    struct Look {
        COLORREF fill;
        COLORREF mark;
        std::string_view sign;
    };
    const Look look = icon == MB_ICONHAND          ? Look{RGB(255, 0, 0), RGB(255, 255, 255), "X"}
                      : icon == MB_ICONQUESTION    ? Look{RGB(255, 255, 255), RGB(0, 0, 0), "?"}
                      : icon == MB_ICONEXCLAMATION ? Look{RGB(255, 255, 0), RGB(0, 0, 0), "!"}
                                                   : Look{RGB(0, 0, 255), RGB(255, 255, 255), "i"};
    // The brush is selected only for the ellipse, then the old brush is restored before the new
    // one is deleted.
    const HBRUSH brush = gdi.CreateSolidBrush(look.fill);
    const HGDIOBJ old_brush = gdi.SelectObject(hdc, brush);
    gdi.Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
    gdi.SelectObject(hdc, old_brush);
    gdi.DeleteObject(brush);
    const std::uint32_t extent = gdi.GetTextExtent(hdc, look.sign);
    gdi.SetTextColor(hdc, look.mark);
    // The extent packs the width in the low 16 bits and the height in the high ones. The sign is
    // centred in the kIconSize square.
    gdi.TextOut(hdc, x + (kIconSize - static_cast<int>(extent & 0xFFFF)) / 2,
                y + (kIconSize - static_cast<int>(extent >> 16)) / 2, look.sign);
}

// Lays out the icon, the text and the row of buttons in the system font; the client size.
POINT lay_out(WindowManager& user, MessageBoxState& state) {
    Gdi& gdi = user.gdi();
    // A DC with no window measures on a throwaway 1x1 surface. It is selected to the system font
    // so that sizes match what paint draws.
    const HDC measure = user.GetDC(HWND{});
    gdi.SelectObject(measure, gdi.GetStockObject(SYSTEM_FONT));
    const UINT icon = state.type & 0x00F0;
    state.text_left = kMargin + (icon ? kIconSize + kMargin : 0);
    int text_width = 0;
    // Line height is the height half of a space's extent.
    state.line_height = static_cast<int>(gdi.GetTextExtent(measure, " ") >> 16);
    for (const std::string& line : state.lines) {
        text_width =
            std::max(text_width, static_cast<int>(gdi.GetTextExtent(measure, line) & 0xFFFF));
    }
    int button_width = kMinButtonWidth;
    for (const Button& button : state.buttons) {
        button_width = std::max(
            button_width, static_cast<int>(gdi.GetTextExtent(measure, button.label) & 0xFFFF) + 16);
    }
    user.ReleaseDC(HWND{}, measure);
    const int count = static_cast<int>(state.buttons.size());
    // The count is at least 1 because buttons_of never returns an empty list. Two 80-pixel buttons
    // give 2*80 + 12 = 172.
    const int row_width = count * button_width + (count - 1) * kButtonGap;
    const int text_height = static_cast<int>(state.lines.size()) * state.line_height;
    // Buttons start below the taller of the text and the icon.
    const int buttons_top = kMargin + std::max(text_height, icon ? kIconSize : 0) + kMargin;
    // Example: with an icon, text_left = 16+32+16 = 64. Text 200 wide gives 280, a row of 172
    // gives 204, so width = 280 and the row starts at x = 54.
    const int width = std::max(state.text_left + text_width + kMargin, row_width + 2 * kMargin);
    int x = (width - row_width) / 2;
    for (Button& button : state.buttons) {
        button.rect = RECT{x, buttons_top, x + button_width, buttons_top + kButtonHeight};
        x += button_width + kButtonGap;
    }
    return POINT{width, buttons_top + kButtonHeight + kMargin};
}

// Draws the whole box on every paint. BeginPaint's clip limits the pixels actually touched to the
// invalid ones.
void paint(WindowManager& user, HWND hwnd, const MessageBoxState& state) {
    Gdi& gdi = user.gdi();
    PAINTSTRUCT ps;
    const HDC hdc = user.BeginPaint(hwnd, ps);
    gdi.SelectObject(hdc, gdi.GetStockObject(SYSTEM_FONT));
    gdi.SetBkMode(hdc, TRANSPARENT);
    draw_icon(gdi, hdc, state.type & 0x00F0, kMargin, kMargin);
    gdi.SetTextColor(hdc, user.GetSysColor(COLOR_WINDOWTEXT));
    int y = kMargin;
    for (const std::string& line : state.lines) {
        gdi.TextOut(hdc, state.text_left, y, line);
        y += state.line_height;
    }
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        const bool chosen = i == state.chosen;
        // The chosen button differs from the others only through the two look fields set from
        // chosen.
        draw_push_button(user, hdc, state.buttons[i].rect, state.buttons[i].label,
                         PushButtonLook{false, chosen, chosen, true});
    }
    user.EndPaint(hwnd, ps);
}

// The button a key chooses, if any; Tab and the arrows move the default one.
std::optional<int> answer_key(WindowManager& user, HWND hwnd, MessageBoxState& state, WPARAM key) {
    // Return and Space answer with the chosen button, Escape with cancel_answer. Tab and Right
    // step forward and Left steps back, wrapping: with 3 buttons and chosen 0, Left gives (0+2)%3
    // = 2. The repaint shows the moved highlight.
    const std::size_t buttons = state.buttons.size();
    if (key == VK_RETURN || key == VK_SPACE) return state.buttons[state.chosen].id;
    if (key == VK_ESCAPE) return cancel_answer(state);
    if (key == VK_TAB || key == VK_RIGHT || key == VK_LEFT) {
        state.chosen = (state.chosen + (key == VK_LEFT ? buttons - 1 : 1)) % buttons;
        user.InvalidateRect(hwnd, nullptr, 1);
        return std::nullopt;
    }
    for (const Button& button : state.buttons) {
        // Every label is non-empty, and for letters the virtual-key code equals the upper-case
        // character, so "Yes" answers to the Y key.
        if (std::toupper(static_cast<unsigned char>(button.label[0])) == key) return button.id;
    }
    return std::nullopt;
}

std::optional<int> answer_click(const MessageBoxState& state, LPARAM lParam) {
    const POINT at = point_of(lParam);
    for (const Button& button : state.buttons) {
        // A click outside every button gives no answer.
        if (PtInRect(button.rect, at)) return button.id;
    }
    return std::nullopt;
}

// The lines, the buttons and the default button of a box.
MessageBoxState box_state(std::string_view text, UINT type) {
    MessageBoxState state;
    state.type = type;
    state.lines = lines_of(text);
    state.buttons = buttons_of(type);
    // If the default button names no button in the list, chosen stays 0, the leftmost.
    const int fallback = default_button(type);
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        if (state.buttons[i].id == fallback) state.chosen = i;
    }
    return state;
}

// A message the box handles, and the answer it gives, if any.
struct BoxReply {
    // An unhandled message goes to DefWindowProc; an answer is stored in the window's
    // dialog_result.
    bool handled = true;
    std::optional<int> answer;
};

BoxReply reply_to(WindowManager& user, HWND hwnd, MessageBoxState& state, UINT msg, WPARAM wParam,
                  LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            paint(user, hwnd, state);
            return {};
        case WM_KEYDOWN:
            return {true, answer_key(user, hwnd, state, wParam)};
        case WM_LBUTTONDOWN:
            return {true, answer_click(state, lParam)};
        case WM_CLOSE:
            return {true, cancel_answer(state)};
        case kAnswerFirstButton:
            // The first button always exists, since buttons_of never returns an empty list.
            return {true, state.buttons.front().id};
        default:
            return {false, std::nullopt};
    }
}

// A rectangle of an outer size in the middle of the screen.
RECT centred(POINT outer, POINT screen) {
    // An outer size larger than the screen gives a negative left or top.
    const int left = (screen.x - outer.x) / 2;
    const int top = (screen.y - outer.y) / 2;
    return RECT{left, top, left + outer.x, top + outer.y};
}

}  // namespace

int WindowManager::run_message_box(HWND owner, std::string_view text, std::string_view caption,
                                   UINT type) {
    auto state = std::make_shared<MessageBoxState>(box_state(text, type));
    // While every box is being answered, no window is made at all.
    if (answering_every_box_) return state->buttons.front().id;
    const POINT size = lay_out(*this, *state);
    auto [box, window] = create_window(HWND{}, owner);
    message_box_window(window, caption, size, state);
    // Disabling the owner makes the box modal. Its result, or 1 when there is no owner, goes to
    // modal_loop.
    const BOOL owner_was_disabled = owner ? EnableWindow(owner, 0) : 1;
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    return modal_loop(box, owner, owner_was_disabled);
}

void WindowManager::message_box_window(Window& window, std::string_view caption, POINT client_size,
                                       std::shared_ptr<MessageBoxState> state) {
    window.class_name = kMessageBoxClass;
    window.text = caption;
    window.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    window.modal = true;
    window.background = gdi_.GetStockObject(WHITE_BRUSH);
    // The window size is the laid-out client plus the frame insets, centred on the screen.
    // restored gets the same rectangle.
    const RECT insets = client_insets(window);
    window.rect = centred(POINT{client_size.x + insets.left + insets.right,
                                client_size.y + insets.top + insets.bottom},
                          backend_.screen_size());
    window.restored = window.rect;
    window.proc = std::make_shared<const WNDPROC>(
        [this, state](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const BoxReply reply = reply_to(*this, hwnd, *state, msg, wParam, lParam);
            if (!reply.handled) return DefWindowProc(hwnd, msg, wParam, lParam);
            if (reply.answer) find(hwnd)->dialog_result = *reply.answer;
            return 0;
        });
}

void WindowManager::answer_message_boxes() {
    // Set first, so any box opened while these are being answered returns at once.
    answering_every_box_ = true;
    std::vector<HWND> open;
    // Handles are gathered first because SendMessage can change windows_; boxes that already have
    // a result are skipped.
    for (const auto& [hwnd, window] : windows_) {
        if (window.class_name == kMessageBoxClass && !window.dialog_result) open.push_back(hwnd);
    }
    for (const HWND box : open)
        SendMessage(box, kAnswerFirstButton, 0, 0);
}

}  // namespace platform
