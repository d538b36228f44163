// The kit's windows and the menu bar (part of kit/kit.h).
#pragma once

#include <string>
#include <string_view>

namespace kit {

// ---------------------------------------------------------------- windows

struct Size {
    int width = 0;
    int height = 0;
};

Size screen_size();

struct WindowSpec {
    std::string title;
    int x = -1;  // -1, -1: centred on the screen
    int y = -1;
    int width = 640;
    int height = 480;
};

// The main window has handle 0; child windows get handles from 1.
void open_main_window(const WindowSpec& spec);
int open_child_window(const WindowSpec& spec);
void close_window(int handle);
bool window_open(int handle);
void set_window_title(int handle, std::string_view title);
std::string window_title(int handle);
Size window_size(int handle);  // client area in pixels
// The window's outer frame on the screen, in pixels from the screen's top left.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
};
Frame window_frame(int handle);
// Brings the window to the front and gives it the keyboard.
void raise_window(int handle);
// Selects the window that drawing and graphics queries go to.
void select_window(int handle);
int current_window();
// Clears the current window (its display list) to the background colour.
void clear_window();

// ---------------------------------------------------------------- menus

// Installs menu bar `menu_id` of the resource table on the main window.
void install_menu(int menu_id);
int installed_menu();
void set_menu_item_enabled(int command_id, bool enabled);
void set_menu_item_checked(int command_id, bool checked);
bool menu_item_enabled(int command_id);
bool menu_item_checked(int command_id);

}  // namespace kit
