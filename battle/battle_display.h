// What the battle shows each tick over the backdrop: the combatants in depth
// order with dissolving deaths and rising damage numbers, then the heroes'
// meters, names and status, the attack caption, the open hero menu and the
// target pointers.
#pragma once

#include <span>
#include <string>

#include "battle/battle_state.h"
#include "battle/hero_menus.h"

constexpr int READY_FULL = 1000;
constexpr int READY_BAR_LENGTH = 130;
constexpr int HP_BAR_PIXELS = 87;
constexpr int POINTER_CHAR = 24;

// The battle-wide values the display reads besides the records.
struct BattleScreen {
  int hp_bar[ACTIVE_SLOTS] = {};  // shown length, moving a pixel a tick
  std::string cancel_caption;
};

// The item list's scroll bar, drawn by the menus (rows: the cursor's, the top
// one, the last one; the page size; the rectangle). None drawn while unset.
using ListScrollbarDrawer = void (*)(int cursor_row, int top_row, int last_row, int page_size, int x, int y, int w,
                                     int h, int page);
void set_list_scrollbar_drawer(ListScrollbarDrawer drawer);

// Slots 0-24 by their bottom edge (equal edges in slot order), and the damage
// texts of slots 0-11, which count down.
void draw_combatants(std::span<Combatant> c, int page);
// Meters, names, status markers, caption, hero menu and target pointers of
// the battle; nothing while the victory is being shown.
void draw_battle_display(BattleRun& r, BattleScreen& screen, const HeroMenus& menus, int page);
