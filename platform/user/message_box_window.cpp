// The message box on a screen: our own window with an icon, the text and a row of
// buttons, run by a modal loop so that timers and posted messages keep flowing.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/window_manager.h"

namespace platform {
namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr int kMinButtonWidth = 80;
constexpr std::string_view kMessageBoxClass = "#MessageBox";
// Our own message to a message box: answer with the first button.
constexpr UINT kAnswerFirstButton = WM_USER + 0x100;

struct Button {
    int id;
    std::string_view label;
    RECT rect;
};

struct MessageBoxState {
    UINT type = MB_OK;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    std::size_t chosen = 0;  // the default button, moved by Tab and the arrow keys
    int line_height = 16;
};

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
    if ((state.type & MB_TYPEMASK) == MB_OK) return IDOK;
    return std::nullopt;
}

void draw_icon(Gdi& gdi, HDC hdc, UINT icon, int x, int y) {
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
    const HBRUSH brush = gdi.CreateSolidBrush(look.fill);
    const HGDIOBJ old_brush = gdi.SelectObject(hdc, brush);
    gdi.Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
    gdi.SelectObject(hdc, old_brush);
    gdi.DeleteObject(brush);
    const std::uint32_t extent = gdi.GetTextExtent(hdc, look.sign);
    gdi.SetTextColor(hdc, look.mark);
    gdi.TextOut(hdc, x + (kIconSize - static_cast<int>(extent & 0xFFFF)) / 2,
                y + (kIconSize - static_cast<int>(extent >> 16)) / 2, look.sign);
}

void draw_button(Gdi& gdi, HDC hdc, const Button& button, bool chosen, COLORREF face) {
    const HBRUSH brush = gdi.CreateSolidBrush(face);
    const HGDIOBJ old_brush = gdi.SelectObject(hdc, brush);
    const RECT& r = button.rect;
    gdi.Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    if (chosen) {
        gdi.SelectObject(hdc, gdi.GetStockObject(NULL_BRUSH));
        gdi.Rectangle(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    gdi.SelectObject(hdc, old_brush);
    gdi.DeleteObject(brush);
    const std::uint32_t extent = gdi.GetTextExtent(hdc, button.label);
    gdi.SetTextColor(hdc, RGB(0, 0, 0));
    gdi.TextOut(hdc, r.left + (r.right - r.left - static_cast<int>(extent & 0xFFFF)) / 2,
                r.top + (r.bottom - r.top - static_cast<int>(extent >> 16)) / 2, button.label);
}

}  // namespace

int WindowManager::run_message_box(HWND owner, std::string_view text, std::string_view caption,
                                   UINT type) {
    auto state = std::make_shared<MessageBoxState>();
    state->type = type;
    state->lines = lines_of(text);
    state->buttons = buttons_of(type);
    const int fallback = default_button(type);
    for (std::size_t i = 0; i < state->buttons.size(); ++i) {
        if (state->buttons[i].id == fallback) state->chosen = i;
    }

    // Lay out with the system font: icon, text, then the row of buttons.
    const HDC measure = GetDC(HWND{});
    gdi_.SelectObject(measure, gdi_.GetStockObject(SYSTEM_FONT));
    const UINT icon = type & 0x00F0;
    const int text_left = kMargin + (icon ? kIconSize + kMargin : 0);
    int text_width = 0;
    state->line_height = static_cast<int>(gdi_.GetTextExtent(measure, " ") >> 16);
    for (const std::string& line : state->lines) {
        text_width =
            std::max(text_width, static_cast<int>(gdi_.GetTextExtent(measure, line) & 0xFFFF));
    }
    int button_width = kMinButtonWidth;
    for (const Button& button : state->buttons) {
        button_width =
            std::max(button_width,
                     static_cast<int>(gdi_.GetTextExtent(measure, button.label) & 0xFFFF) + 16);
    }
    ReleaseDC(HWND{}, measure);
    const int count = static_cast<int>(state->buttons.size());
    const int row_width = count * button_width + (count - 1) * kButtonGap;
    const int text_height = static_cast<int>(state->lines.size()) * state->line_height;
    const int buttons_top = kMargin + std::max(text_height, icon ? kIconSize : 0) + kMargin;
    const int width = std::max(text_left + text_width + kMargin, row_width + 2 * kMargin);
    const int height = buttons_top + kButtonHeight + kMargin;
    int x = (width - row_width) / 2;
    for (Button& button : state->buttons) {
        button.rect = RECT{x, buttons_top, x + button_width, buttons_top + kButtonHeight};
        x += button_width + kButtonGap;
    }

    Window window;
    window.class_name = std::string(kMessageBoxClass);
    window.text = std::string(caption);
    window.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    window.owner = owner;
    window.modal = true;
    window.background = gdi_.GetStockObject(WHITE_BRUSH);
    const RECT insets = client_insets(window);
    const POINT screen = backend_.screen_size();
    const int outer_width = width + insets.left + insets.right;
    const int outer_height = height + insets.top + insets.bottom;
    window.rect = RECT{(screen.x - outer_width) / 2, (screen.y - outer_height) / 2, 0, 0};
    window.rect.right = window.rect.left + outer_width;
    window.rect.bottom = window.rect.top + outer_height;
    window.restored = window.rect;
    window.proc = [this, state, text_left](HWND hwnd, UINT msg, WPARAM wParam,
                                           LPARAM lParam) -> LRESULT {
        auto answer = [&](int id) { find(hwnd)->dialog_result = id; };
        switch (msg) {
            case WM_PAINT: {
                PAINTSTRUCT paint;
                const HDC hdc = BeginPaint(hwnd, paint);
                gdi_.SelectObject(hdc, gdi_.GetStockObject(SYSTEM_FONT));
                gdi_.SetBkMode(hdc, TRANSPARENT);
                draw_icon(gdi_, hdc, state->type & 0x00F0, kMargin, kMargin);
                gdi_.SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
                int y = kMargin;
                for (const std::string& line : state->lines) {
                    gdi_.TextOut(hdc, text_left, y, line);
                    y += state->line_height;
                }
                for (std::size_t i = 0; i < state->buttons.size(); ++i) {
                    draw_button(gdi_, hdc, state->buttons[i], i == state->chosen,
                                GetSysColor(COLOR_BTNFACE));
                }
                EndPaint(hwnd, paint);
                return 0;
            }
            case WM_KEYDOWN: {
                const std::size_t buttons = state->buttons.size();
                if (wParam == VK_RETURN || wParam == VK_SPACE) {
                    answer(state->buttons[state->chosen].id);
                } else if (wParam == VK_ESCAPE) {
                    if (auto cancel = cancel_answer(*state)) answer(*cancel);
                } else if (wParam == VK_TAB || wParam == VK_RIGHT || wParam == VK_LEFT) {
                    state->chosen =
                        (state->chosen + (wParam == VK_LEFT ? buttons - 1 : 1)) % buttons;
                    InvalidateRect(hwnd, nullptr, 1);
                } else {
                    for (const Button& button : state->buttons) {
                        if (std::toupper(static_cast<unsigned char>(button.label[0])) == wParam) {
                            answer(button.id);
                        }
                    }
                }
                return 0;
            }
            case WM_LBUTTONDOWN: {
                const POINT at{static_cast<std::int16_t>(lParam & 0xFFFF),
                               static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
                for (const Button& button : state->buttons) {
                    if (PtInRect(button.rect, at)) answer(button.id);
                }
                return 0;
            }
            case WM_CLOSE:
                if (auto cancel = cancel_answer(*state)) answer(*cancel);
                return 0;
            case kAnswerFirstButton:
                answer(state->buttons.front().id);
                return 0;
            default:
                return DefWindowProc(hwnd, msg, wParam, lParam);
        }
    };
    const HWND box = create_window(std::move(window));
    const BOOL owner_was_disabled = owner ? EnableWindow(owner, 0) : 1;
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    return modal_loop(box, owner, owner_was_disabled);
}

void WindowManager::answer_message_boxes() {
    std::vector<HWND> open;
    for (const auto& [hwnd, window] : windows_) {
        if (window.class_name == kMessageBoxClass && !window.dialog_result) open.push_back(hwnd);
    }
    for (const HWND box : open)
        SendMessage(box, kAnswerFirstButton, 0, 0);
}

}  // namespace platform
