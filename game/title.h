// The title loop: one pass per title screen within a package, and the title
// screen itself.
#pragma once

#include <string>

extern int chosen_slot;            // the saved-game slot chosen at the title, -1 a new game, -2 leave
extern std::string menus_file;     // the working copies of the menus lumps, named at each title
extern std::string menuitem_file;

// Start-up, leaving a package, tests: no slot chosen, no menu files named.
void title_reset();

// Which screens a title pass shows, from gen 101 and reset_flag.
struct TitlePlan {
  bool show_title = false;             // the title screen
  bool load_menu_after_title = false;  // the load menu (mode 1) after it
  bool load_menu_alone = false;        // the load menu (mode 2) without the title
};
TitlePlan title_plan(int option_bits, int reset);

// The title backdrop until a key, use or a joystick button (-1), or the cancel
// control (0).
int title_screen();
// Sets the text colour and the colour of every plot string to UI colour 13.
void reset_plotstring_colors();
// The number of slots 0..3 of a saved-game file that hold a game (0 for no file).
int count_save_slots(const std::string& file);
// True when the slot of the saved-game file holds a game (its first word is 2
// or 3): checked before a load resets the game in play.
bool slot_holds_saved_game(int slot);
// Loads slot chosen_slot and starts the "loadgame" script (slot 32 passes -1).
void after_load_game();

enum TitleResult { TITLE_PLAY, TITLE_LEAVE };
// One pass of the title loop up to the first tick: TITLE_LEAVE when the player
// left the package (title cancelled or "Exit" chosen).
TitleResult title_pass();
