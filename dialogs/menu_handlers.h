// The program's menus: the statements and functions that build and change the bar of the
// main window, and the menu steps of loading and unloading a program.
#pragma once

namespace kova {

struct DialogRuntime;

void op_menu(DialogRuntime& rt);
void op_on_menu(DialogRuntime& rt);
void op_menu_item_state(DialogRuntime& rt);
void op_menu_redraw(DialogRuntime& rt);
void fn_menu_item_text(DialogRuntime& rt);
void fn_menu_remove(DialogRuntime& rt);
void fn_menu_item_delete(DialogRuntime& rt);

// The first load takes the placeholder of the class menu away.
void remove_placeholder_menu(DialogRuntime& rt);
// Another program is started: its menus go, and their subroutines with them.
void unload_menus(DialogRuntime& rt);

}  // namespace kova
