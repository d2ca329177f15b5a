// The desktop's events as our input events: each kind of SDL event in, the input events and
// the window change out, with no display.
#include "platform/backends/sdl_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;

// Only kOurWindowId maps to kOurWindow; the view's window_of gives an empty HWND for any other id.
constexpr Uint32 kOurWindowId = 7;
constexpr Uint32 kOtherWindowId = 8;
const HWND kOurWindow{0x40};

// Each helper starts from a zeroed SDL_Event and fills in only the fields of one event kind.
SDL_Event window_event(Uint32 id, SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = id;
    event.window.event = static_cast<Uint8>(what);
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event text_event(const char* utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // snprintf cuts the text to the fixed buffer and always ends it with NUL.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    return event;
}

SDL_Event motion_event(Uint32 id, int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = id;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event button_event(Uint32 type, Uint32 id, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = id;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// By default the event is for our window, with button 1 and no Alt.
InputEvent input(Kind kind, POINT position = {}, WPARAM key = 0, int button = 1, bool alt = false,
                 HWND window = kOurWindow) {
    return InputEvent{kind, window, position, key, button, alt};
}

// Keys and characters belong to no window.
InputEvent keyboard(Kind kind, WPARAM key, bool alt = false) {
    // The window is an empty HWND.
    return input(kind, {}, key, 1, alt, HWND{});
}

// Describes a change to our window; by default there is no show state, no repaint and nothing to
// present at once.
WindowChange changed(std::optional<ShowState> show = {}, bool repaint = false,
                     bool present_now = false) {
    return WindowChange{kOurWindow, show, repaint, present_now};
}

struct EventCase {
    const char* name;
    SDL_Event event;
    std::vector<InputEvent> inputs;
    WindowChange change;
    SDL_Keymod held = KMOD_NONE;  // as text arrives
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(SdlEvents, BecomeInputEventsAndWindowChanges) {
    const EventCase& c = GetParam();
    // Scale 2 halves SDL pixel coordinates, and integer division drops the odd pixel: 640x480
    // gives 320x240, 100,51 gives 50,25, and 21,9 gives 10,4.
    const DesktopView view{
        .scale = 2,
        .window_of = [](Uint32 id) { return id == kOurWindowId ? kOurWindow : HWND{}; },
        .modifiers = c.held};
    std::vector<InputEvent> out;
    // translate_event appends input events to out and returns the change to the window.
    const WindowChange change = translate_event(c.event, view, out);
    // Sizes must match first, so a missing or extra event stops the case before any field
    // comparison.
    ASSERT_EQ(out.size(), c.inputs.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].kind, c.inputs[i].kind);
        EXPECT_EQ(out[i].window, c.inputs[i].window);
        EXPECT_EQ(out[i].position.x, c.inputs[i].position.x);
        EXPECT_EQ(out[i].position.y, c.inputs[i].position.y);
        EXPECT_EQ(out[i].key, c.inputs[i].key);
        EXPECT_EQ(out[i].button, c.inputs[i].button);
        EXPECT_EQ(out[i].alt, c.inputs[i].alt);
    }
    EXPECT_EQ(change.window, c.change.window);
    EXPECT_EQ(change.show, c.change.show);
    EXPECT_EQ(change.repaint, c.change.repaint);
    EXPECT_EQ(change.present_now, c.change.present_now);
}

// A window event for another window yields nothing and an empty change. A letter key gives only
// KeyDown; its character arrives later as text. Enter and Ctrl+letter give a Char at once, for
// example Ctrl+C gives 3. A two-byte UTF-8 character becomes a single Char, 0xE9 here. The left
// button is 1, the right is 2, and the middle is ignored.
INSTANTIATE_TEST_SUITE_P(
    Desktop, SdlEvents,
    ::testing::Values(
        EventCase{"CloseBox",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_CLOSE),
                  {input(Kind::Close)},
                  changed()},
        EventCase{"ResizedToHalfTheDesktopPixels",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480),
                  {input(Kind::Resized, {320, 240})},
                  changed({}, true)},
        EventCase{"Moved",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_MOVED, 100, 51),
                  {input(Kind::Moved, {50, 25})},
                  changed()},
        EventCase{"Minimized",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_MINIMIZED),
                  {input(Kind::Minimized)},
                  changed(ShowState::Minimized)},
        EventCase{"Maximized",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_MAXIMIZED),
                  {input(Kind::Maximized)},
                  changed(ShowState::Maximized)},
        EventCase{"Restored",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_RESTORED),
                  {input(Kind::Restored)},
                  changed(ShowState::Normal)},
        EventCase{"ExposedIsShownAgainAtOnce",
                  window_event(kOurWindowId, SDL_WINDOWEVENT_EXPOSED),
                  {},
                  changed({}, true, true)},
        EventCase{
            "AWindowNotOursIsIgnored", window_event(kOtherWindowId, SDL_WINDOWEVENT_CLOSE), {}, {}},
        EventCase{"LetterDownHasAVirtualKeyAndNoCharacter",
                  key_event(SDL_KEYDOWN, SDLK_a),
                  {keyboard(Kind::KeyDown, 'A')},
                  {}},
        EventCase{"LetterUp", key_event(SDL_KEYUP, SDLK_a), {keyboard(Kind::KeyUp, 'A')}, {}},
        EventCase{"EnterTypesCarriageReturn",
                  key_event(SDL_KEYDOWN, SDLK_RETURN),
                  {keyboard(Kind::KeyDown, VK_RETURN), keyboard(Kind::Char, 13)},
                  {}},
        EventCase{"ControlLetterTypesItsControlCharacter",
                  key_event(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL),
                  {keyboard(Kind::KeyDown, 'C'), keyboard(Kind::Char, 3)},
                  {}},
        EventCase{"AltWithAKeyIsMarked",
                  key_event(SDL_KEYDOWN, SDLK_f, KMOD_LALT),
                  {keyboard(Kind::KeyDown, 'F', true)},
                  {}},
        EventCase{"TextBecomesWindowsCharacters",
                  text_event("a\xC3\xA9"),
                  {keyboard(Kind::Char, 'a'), keyboard(Kind::Char, 0xE9)},
                  {}},
        EventCase{"TextWithAltHeldTypesNothing", text_event("f"), {}, {}, KMOD_LALT},
        EventCase{"MouseMovesInSurfacePixels",
                  motion_event(kOurWindowId, 21, 9),
                  {input(Kind::MouseMove, {10, 4})},
                  {}},
        EventCase{"MouseOverAnotherWindowIsIgnored", motion_event(kOtherWindowId, 21, 9), {}, {}},
        EventCase{"LeftButtonIsButtonOne",
                  button_event(SDL_MOUSEBUTTONDOWN, kOurWindowId, SDL_BUTTON_LEFT, 4, 6),
                  {input(Kind::ButtonDown, {2, 3})},
                  {}},
        EventCase{"RightButtonIsButtonTwo",
                  button_event(SDL_MOUSEBUTTONUP, kOurWindowId, SDL_BUTTON_RIGHT, 4, 6),
                  {input(Kind::ButtonUp, {2, 3}, 0, 2)},
                  {}},
        EventCase{"MiddleButtonIsIgnored",
                  button_event(SDL_MOUSEBUTTONDOWN, kOurWindowId, SDL_BUTTON_MIDDLE, 4, 6),
                  {},
                  {}}),
    kova::testing::CaseName());

}  // namespace
}  // namespace platform
