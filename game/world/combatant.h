// The record of one battle slot, which the battle and the party's rules
// outside battle (experience, items and spells used on the map) share.
#pragma once

#include <string>

#include "game/world/party.h"

struct Frame;
struct Pal16;

constexpr int COMBATANT_SLOTS = 25;  // 0-3 heroes, 4-11 enemies, 12-23 attack graphics, 24 the weapon
constexpr int FIRST_ENEMY_SLOT = 4;
constexpr int ENEMY_SLOT_COUNT = 8;
constexpr int FIGHTER_SLOTS = 12;    // heroes and enemies: the slots that act and take hits
constexpr int FIRST_GRAPHIC_SLOT = 12;
constexpr int WEAPON_SLOT = 24;
constexpr int COMBATANT_STATS = 16;  // 0-11 the battle stats, 12-15 poison, regen, stun, mute
constexpr int ELEMENT_COUNT = 8;
constexpr int ENEMY_TYPE_COUNT = 8;
constexpr int TARGET_ENTRIES = 13;   // at most 12 in use, packed from the front
constexpr int TARGETS_IN_USE = 12;

constexpr bool is_hero_slot(int slot) { return slot >= 0 && slot < ACTIVE_SLOTS; }
constexpr bool is_enemy_slot(int slot) { return slot > 3 && slot < FIGHTER_SLOTS; }

// One battle command of a hero.
struct BattleMenuEntry {
  int code = 0;         // attack + 1 (> 0), spell list 0-3 as -1..-4, the Item command -10, 0 empty
  std::string caption;  // padded with spaces to 10 characters
  int attack = 0;       // code - 1 for an attack, else -1
  int list = 0;         // spell list 0-3, -10 for Item, else -1
};

// The floating number or word over a combatant.
struct DamageText {
  std::string text;
  int colour = 0;  // master-palette index
  int x = 0;       // centre
  int y = 0;       // top before it rises
  int ticks = 0;   // countdown, 0 not shown
};

// One battle slot. Booleans are -1 and 0; a new record is all 0 and empty,
// but for its targets, which are none (-1): a list of 0s would aim at slot 0.
struct Combatant {
  std::string name;
  int home_x = 0, home_y = 0;
  int x = 0, y = 0;
  int z = 0;  // drawn at y - z
  int w = 0, h = 0;
  int flipped = 0;
  int move_ticks_x = 0, move_ticks_y = 0, move_ticks_z = 0;  // sign the direction, size the ticks
  int move_speed_x = 0, move_speed_y = 0, move_speed_z = 0;
  int present = 0;  // 1 in play and drawn
  int stat_cur[COMBATANT_STATS] = {};
  int stat_max[COMBATANT_STATS] = {};
  int death_ticks = 0;  // enemies: ticks of dissolving or running off; heroes: 1 dead
  int runs_off = 0;
  int last_hit = 0;  // 1 when this combatant's last attack connected
  Frame* sprite = nullptr;
  int frame_count = 0;
  int frame = 0;
  int anim_pattern = 0;
  int anim_step = 0;
  Pal16* palette = nullptr;
  int dissolve_type = 0;
  int dissolve_ticks = 0;
  int death_sound = 0;  // effect + 1, 0 the default, -1 none
  int last_damage_taken = 0;
  int last_cure_received = 0;
  int last_damage_dealt = 0;
  int cursor_x = 0, cursor_y = 0;  // relative to x, y
  BattleMenuEntry menu[BATTLE_MENU_ENTRIES];
  int menu_last = 0;  // index of the Item command, 0 without one
  DamageText damage_text;
  int ready = 0;
  int queued_attack = 0;  // attack + 1, 0 none
  int queued_delay = 0;
  int targets[TARGET_ENTRIES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int last_hurt_by = 0;
  int last_healed_by = 0;
  int hurt_by[FIGHTER_SLOTS] = {};
  int healed_by[FIGHTER_SLOTS] = {};
  int attacked[FIGHTER_SLOTS] = {};
  int stored_targets[FIGHTER_SLOTS] = {};
  int keep_if_dead[FIGHTER_SLOTS] = {};
  int weak[ELEMENT_COUNT] = {};
  int strong[ELEMENT_COUNT] = {};
  int absorb[ELEMENT_COUNT] = {};
  int enemy_type[ENEMY_TYPE_COUNT] = {};
  // Enemy bits 54-64 in this order; 0 for heroes.
  int harmed_by_cure = 0;
  int skips_turn_without_mp = 0;
  int boss = 0;
  int no_flee = 0;
  int dies_without_boss = 0;
  int runs_instead_of_dying = 0;
  int untargetable_by_enemies = 0;
  int untargetable_by_heroes = 0;
  int not_needed_for_victory = 0;
  int no_recoil = 0;
  int ignored_when_alone = 0;
};
