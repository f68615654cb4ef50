// The spells screen: one active hero's spell lists outside battle, from which
// a spell usable outside battle is cast on the party through the target picker.
#pragma once

#include <string>

constexpr int SPELL_LIST_ENTRIES = 5;  // four lists and "Exit"
constexpr int SPELL_ENTRIES = 25;      // 24 spells; the last place is "(CANCEL)"
constexpr int SPELL_CANCEL = 24;
// The attack bit that lets it be used outside battle.
constexpr int ATTACK_FLAG_OUTSIDE_BATTLE = 59;

struct SpellListEntry {
  std::string caption;  // 10 characters
  int list = -1;        // 0..3; -1 "Exit"
  int type = -1;        // 0 spells cost MP, 1 spells use level MP; -1 "Exit"
};

struct SpellEntry {
  int attack = -1;  // -1 none
  std::string name;  // 10 characters, blank-padded
  std::string description, cost;
  int castable = 0;  // not 0: can be cast now
};

struct SpellsMenuState {
  int hero = 0;          // party slot 0..3
  int list_cursor = 0;   // 0..list_count
  int list_count = 0;    // the entry at this index is "Exit"
  SpellListEntry lists[SPELL_LIST_ENTRIES];
  SpellEntry spells[SPELL_ENTRIES];
  int quit = 0;
  int spell_cursor = 0;  // 0..23 a spell, SPELL_CANCEL
  int mode = 0;          // 0 choosing a list, 1 choosing a spell
  int repeat = 0;        // the next tick casts the same spell again
};

// The list entries of the hero's battle commands (at most four), then "Exit";
// the list cursor kept within them; then build_spell_entries.
void build_spell_lists(SpellsMenuState& st);
// The spells of the list under the list cursor, with their costs and whether
// the hero can cast them now (nothing for "Exit").
void build_spell_entries(SpellsMenuState& st);
// One tick of keys: moves the cursors, changes hero, casts.
void spells_menu_input(SpellsMenuState& st);
// The screen for a party slot; a slot outside 0..3 or without a hero is logged and nothing is shown.
void spells_menu(int slot);
