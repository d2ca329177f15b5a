// The statement and function-code handlers of the devices, named by the opcode and
// function lists.
#pragma once

namespace kova {

struct DeviceRuntime;

// Numbered files.
void op_open(DeviceRuntime& rt);
void op_close(DeviceRuntime& rt);

// Text files.
void op_select_file(DeviceRuntime& rt);
void op_input_file(DeviceRuntime& rt);
void op_line_input_file(DeviceRuntime& rt);
void op_print_file(DeviceRuntime& rt);
void op_print_file_end(DeviceRuntime& rt);
void op_print_file_using(DeviceRuntime& rt);
void fn_eof(DeviceRuntime& rt);
void fn_loc(DeviceRuntime& rt);
void fn_lof(DeviceRuntime& rt);
void fn_read_line(DeviceRuntime& rt);
// TAB: from the file's column while a PRINT # item is evaluated, else on the screen.
void fn_output_tab(DeviceRuntime& rt);

// Random-access records.
void op_field(DeviceRuntime& rt);
void op_get(DeviceRuntime& rt);
void op_put(DeviceRuntime& rt);
void fn_file_seek(DeviceRuntime& rt);
void fn_file_read(DeviceRuntime& rt);
void fn_file_write(DeviceRuntime& rt);
void fn_file_pos(DeviceRuntime& rt);
void fn_lock_records(DeviceRuntime& rt);
void fn_unlock_records(DeviceRuntime& rt);
void fn_lock_bytes(DeviceRuntime& rt);

// KeyedFiles.
void fn_key_search(DeviceRuntime& rt);
void fn_key_scan(DeviceRuntime& rt);
void fn_key_insert(DeviceRuntime& rt);
void fn_key_delete(DeviceRuntime& rt);
void fn_key_find_value(DeviceRuntime& rt);

// The file system, the environment and the program's clock.
void op_kill(DeviceRuntime& rt);
void op_name(DeviceRuntime& rt);
void op_mkdir(DeviceRuntime& rt);
void op_chdir(DeviceRuntime& rt);
void op_rmdir(DeviceRuntime& rt);
void op_files(DeviceRuntime& rt);
void op_environ(DeviceRuntime& rt);
void op_set_date(DeviceRuntime& rt);
void op_set_time(DeviceRuntime& rt);
void fn_file_access(DeviceRuntime& rt);
void fn_file_copy(DeviceRuntime& rt);
void fn_disk_free(DeviceRuntime& rt);

// The printer: LPRINT collects into the PrintFile, SEND prints it.
void op_lprint(DeviceRuntime& rt);
void op_lprint_end(DeviceRuntime& rt);
void op_lprint_using(DeviceRuntime& rt);
void op_send_print_file(DeviceRuntime& rt);
void fn_printer_lines(DeviceRuntime& rt);

// Serial ports.
void fn_com_open(DeviceRuntime& rt);
void fn_com_close(DeviceRuntime& rt);
void fn_com_read(DeviceRuntime& rt);
void fn_com_write(DeviceRuntime& rt);
void fn_com_waiting(DeviceRuntime& rt);
void op_on_com(DeviceRuntime& rt);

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
