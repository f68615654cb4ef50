// The script error reporter: every error a script causes is logged; above the
// suppression level, and unless its source was silenced, a modal dialog shows
// it with the chain of calling scripts and lets the player choose what follows.
#pragma once

#include <string>
#include <vector>

// The dialog's choices, in menu order; the debugger item is last and only in
// the outermost dialog.
enum ScripterrChoice {
  SCRIPTERR_IGNORE = 0,
  SCRIPTERR_STOP_ALL = 1,    // "Don't display any more script errors"
  SCRIPTERR_SET_LEVEL = 2,   // silence this level and those below
  SCRIPTERR_SUPPRESS = 3,    // silence this source
  SCRIPTERR_EXIT_GAME = 4,
  SCRIPTERR_DEBUGGER = 5,
};

// What the dialog shows.
struct ScripterrDialog {
  std::string title;                // "Script Error!" and the others, by level
  std::vector<std::string> lines;   // the message wrapped at 38 characters
  std::vector<std::string> items;   // the choices' captions
  int cursor = 0;                   // the item the cursor starts on
};

// The modal dialog: the chosen item, or -1 for Esc. Start-up installs the
// real one (game/); until then every dialog is ignored.
using ScripterrDialogHook = int (*)(const ScripterrDialog& dialog);
void set_scripterr_dialog_hook(ScripterrDialogHook hook);
// Leaves the game without saving (installed by start-up; does not return there).
void set_scripterr_exit_hook(void (*hook)());

// The title of a level: "Script Diagnostic", "Script Warning", "Script Error!",
// "Impossible error/engine bug!".
std::string scripterr_title(int level);
// The dialog the current error would show (message already prefixed by level).
ScripterrDialog scripterr_dialog(const std::string& message, int level);
// The silenced sources and the nesting count are forgotten (the level is the main loop's).
void script_errors_reset();
