// The three menus of a hero whose ready meter is full: the battle commands,
// a spell list and the item list. Each call handles one tick's controls and
// prepares what the display draws; a choice hands over to the target choice.
#pragma once

#include <span>
#include <string>

#include "battle/battle_run.h"
#include "battle/battle_state.h"
#include "game/world/party.h"

struct HeroDef;

constexpr int BATTLE_SPELL_ENTRIES = HERO_SPELLS_PER_LIST;  // 24, three to a row
constexpr int BATTLE_SPELL_CANCEL = BATTLE_SPELL_ENTRIES;
constexpr int SPELL_NAME_WIDTH = 10;
constexpr int ITEMS_PER_ROW = 3;
constexpr int ITEM_LIST_ROWS = 9;  // rows the item list shows at most
constexpr int PAGE_UP_KEY = 73, PAGE_DOWN_KEY = 81;

// What the hero menus keep between ticks.
struct HeroMenus {
  int disabled[1] = {};  // bit 4 x hero + command: cannot be afforded now
  std::string spell_names[BATTLE_SPELL_ENTRIES];
  std::string spell_descriptions[BATTLE_SPELL_ENTRIES];
  std::string spell_costs[BATTLE_SPELL_ENTRIES];
  int spell_attacks[BATTLE_SPELL_ENTRIES] = {};  // -1 an empty entry
  int spell_usable[2] = {};               // bit per entry
  int item_page = ITEM_LIST_ROWS - 1;  // the item list's page size: rows shown minus 1
  // The commands' attacks as last read, and which (attack + 1, 0 none yet): the
  // open command menu checks them every tick, and a battle's attack records do
  // not change.
  AttackData command_attacks[ACTIVE_SLOTS][BATTLE_MENU_ENTRIES];
  int command_attack_read[ACTIVE_SLOTS][BATTLE_MENU_ENTRIES] = {};
};

// One tick of the battle command menu of the battle's menu hero (the usable
// items rebuilt when the item list opens).
void hero_command_menu(BattleRun& r, HeroMenus& menus, const HeroDef* hero_defs);
// One tick of the open spell list; a level-MP spell keeps its level in the
// hero's action_spell_level (level + 1).
void hero_spell_menu(BattleRun& r, HeroMenus& menus, const HeroDef* hero_defs);
// One tick of the item list; an item used up keeps its slot in the hero's
// action_item_slot (-1 one that stays).
void hero_item_menu(BattleRun& r, HeroMenus& menus);
// The menu hero's action becomes the attack; the target choice starts.
void confirm_hero_command(BattleState& state, std::span<Combatant> c, int attack);
// The description of the item in an inventory slot; empty for an unused slot.
std::string inventory_item_info(int slot);
