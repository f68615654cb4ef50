// The actions of the game above the menus that menu items and menu keys
// start: advancing and showing a text box, and the quit prompt. Start-up
// installs them (game/menu_world.cpp); until then each does nothing.
#pragma once

struct MenuHooks {
  // Acts on the shown box as the use key does.
  void (*advance_textbox)();
  void (*show_textbox)(int box);
  // The "Quit Playing?" prompt.
  void (*quit_prompt)();
};

extern MenuHooks menu_hooks;

// The neutral answers, as before start-up installs the real ones.
MenuHooks default_menu_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_menu_hooks(const MenuHooks& hooks);
