// What the menus reach beside and above them: the text codes, the text box's
// and the quit prompt's actions of the game, and the script interpreter.
// Start-up installs the answers (game/layer_hooks.cpp); until then each hook
// gives the neutral answer (nothing allowed, nothing started, errors logged).
#pragma once

#include <string>

struct MenuHooks {
  // Expands the text codes of a caption in place, without a length limit.
  void (*embed_text_codes)(std::string& text);
  // Acts on the shown box as the use key does.
  void (*advance_textbox)();
  void (*show_textbox)(int box);
  // The "Quit Playing?" prompt.
  void (*quit_prompt)();
  // The main loop loads saved-game slot n at the end of the tick.
  void (*load_game_later)(int slot);
  // Starts script id in the next instance slot with the trigger (translated
  // through the trigger table); true when it started.
  bool (*start_script)(int id, bool newcall, const std::string& trigger);
  // Argument n of the script just started.
  void (*set_script_arg)(int n, int value);
  // A script error at a level (Scripterr).
  void (*script_error)(const std::string& message, int level);
};

extern MenuHooks menu_hooks;

// The neutral answers, as before start-up installs the real ones.
MenuHooks default_menu_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_menu_hooks(const MenuHooks& hooks);
