// The statement and function-code handlers of the printer's neighbours: sound, serial
// ports, the clipboard, other programs and WIN.INI; named by the opcode and function lists.
#pragma once

#include "platform/types.h"

namespace kova {

struct DeviceRuntime;

// Sound.
void op_beep(DeviceRuntime& rt);
void fn_open_sound(DeviceRuntime& rt);
void fn_close_sound(DeviceRuntime& rt);
void fn_start_sound(DeviceRuntime& rt);
void fn_stop_sound(DeviceRuntime& rt);
void fn_voice_queue_size(DeviceRuntime& rt);
void fn_voice_note(DeviceRuntime& rt);
void fn_voice_accent(DeviceRuntime& rt);
void fn_voice_sound(DeviceRuntime& rt);
void fn_count_voice_notes(DeviceRuntime& rt);
void fn_wait_sound(DeviceRuntime& rt);

// Clipboard.
void fn_clipboard_text(DeviceRuntime& rt);
void fn_set_clipboard(DeviceRuntime& rt);
void fn_clipboard_size(DeviceRuntime& rt);

// Other programs, WIN.INI and the session.
void op_shell(DeviceRuntime& rt);
void fn_run_program(DeviceRuntime& rt);
void fn_write_profile(DeviceRuntime& rt);
void fn_read_profile(DeviceRuntime& rt);
void fn_windows_dir(DeviceRuntime& rt);
void fn_exit_windows(DeviceRuntime& rt);

}  // namespace kova
