// The save and load slot picker: the modal screen on which the player picks
// one of slots 0 to 3 of the saved-game file, with a preview of each game.
// It only chooses; the caller saves or loads.
#pragma once

#include <string>

#include "gfx/sprite_cache.h"

constexpr int PICKER_SLOTS = 4;
enum SaveSlotMenuMode { SAVE_MODE = 0, LOAD_MODE = 1, LOAD_MODE_BLANK = 2 };

// What the picker shows of one slot.
struct SlotPreview {
  bool present = false;             // the slot's first word is 3
  int map = 0;
  int heroes[PICKER_SLOTS] = {};    // the active party: hero id + 1, 0 none
  std::string leader_name, level_text, play_time, map_name;
  SpriteWithPalette pictures[PICKER_SLOTS];  // battle picture of each hero, sprite kind 0
};

// Reads the preview of a slot of save_file; an absent slot, or one the file
// does not reach, gives a preview that is not present. Values from the file
// are checked: a bad hero gives no picture and no name.
void read_slot_preview(int slot, SlotPreview& preview);
// Gives the preview's pictures back to the caches.
void release_slot_preview(SlotPreview& preview);

// Save mode: the slot chosen (0..3) or -1 cancelled. Load modes (1 over the
// current screen, 2 on a blank screen faded in): a slot holding a game, -1 New
// Game, -2 Exit or cancel; -1 at once, drawing nothing, when no slot holds a
// game. A chosen slot becomes last_save_slot - 1.
int save_slot_menu(int mode);
