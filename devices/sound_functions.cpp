// The sound functions: each a thin layer over one call of the sound device, its numbers
// truncated to 16-bit integers and its result passed back unchanged.
#include <cstdint>

#include "devices/device_runtime.h"
#include "devices/handlers.h"
#include "expressions/conversions.h"
#include "expressions/function_arguments.h"

namespace kova {
namespace {

// The result replaces the first of `count` arguments.
template <typename Call>
void sound_call(DeviceRuntime& rt, std::uint16_t count, Call call) {
    std::int16_t args[5] = {};
    for (std::uint16_t i = 0; i < count; ++i)
        args[i] = to_integer(number_argument(rt, count, i));
    const auto result = static_cast<std::int16_t>(call(rt.platform.sound(), args));
    give_number(rt, count, result);
}

}  // namespace

void op_beep(DeviceRuntime& rt) {
    rt.platform.sound().MessageBeep(1);
    ++rt.loop.ProgramCounter;
}

void fn_open_sound(DeviceRuntime& rt) {
    sound_call(rt, 0, [](auto& sound, auto) { return sound.OpenSound(); });
}

void fn_close_sound(DeviceRuntime& rt) {
    sound_call(rt, 0, [](auto& sound, auto) { return sound.CloseSound(); });
}

void fn_start_sound(DeviceRuntime& rt) {
    sound_call(rt, 0, [](auto& sound, auto) { return sound.StartSound(); });
}

void fn_stop_sound(DeviceRuntime& rt) {
    sound_call(rt, 0, [](auto& sound, auto) { return sound.StopSound(); });
}

void fn_voice_queue_size(DeviceRuntime& rt) {
    sound_call(rt, 2, [](auto& sound, auto a) { return sound.SetVoiceQueueSize(a[0], a[1]); });
}

void fn_voice_note(DeviceRuntime& rt) {
    sound_call(rt, 4,
               [](auto& sound, auto a) { return sound.SetVoiceNote(a[0], a[1], a[2], a[3]); });
}

void fn_voice_accent(DeviceRuntime& rt) {
    sound_call(rt, 5, [](auto& sound, auto a) {
        return sound.SetVoiceAccent(a[0], a[1], a[2], a[3], a[4]);
    });
}

void fn_voice_sound(DeviceRuntime& rt) {
    // Whole hertz in the high word, no fraction.
    sound_call(rt, 3, [](auto& sound, auto a) {
        return sound.SetVoiceSound(a[0], static_cast<std::uint32_t>(a[1]) << 16, a[2]);
    });
}

void fn_count_voice_notes(DeviceRuntime& rt) {
    sound_call(rt, 1, [](auto& sound, auto a) { return sound.CountVoiceNotes(a[0]); });
}

void fn_wait_sound(DeviceRuntime& rt) {
    sound_call(rt, 0, [](auto& sound, auto) { return sound.WaitSoundState(0) == 0 ? 0 : -1; });
}

}  // namespace kova
