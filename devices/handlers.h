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

}  // namespace kova
