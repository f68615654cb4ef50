// The party: who is in which slot and everything kept per slot, adding and
// moving heroes, the stat curve, and the new-game reset of their surroundings.
#pragma once

#include <string>

#include "data/heroes.h"

constexpr int PARTY_SLOTS = 41;  // party slots 0..40; 0..3 are the active party
constexpr int ACTIVE_SLOTS = 4;
constexpr int HERO_STAT_SLOTS = 17;     // stats kept per slot (see HeroStat)
constexpr int EQUIP_SLOTS = 5;          // 0 the weapon
constexpr int BATTLE_MENU_ENTRIES = 6;
constexpr int SPELL_LEVELS = 8;
constexpr int HERO_BIT_WORDS = 5;       // 80 bits, words 0-2 from the definition
constexpr int LEARNT_SPELL_WORDS = 6;   // 96 bits per slot
constexpr int BATTLE_MENU_ITEMS = -10;  // the items command of a battle menu

// The columns of hero_stats.
enum { STAT_CUR = 0, STAT_MAX = 1 };
// Stats of hero_stats: 2..11 the battle stats; the columns of 12..16 hold what the comments say.
enum HeroStat {
  STAT_HP = 0,
  STAT_MP = 1,
  STAT_LEVEL = 12,         // current: the level; maximum: levels gained by the last experience
  STAT_WEAPON_PIC = 13,    // current: the weapon's picture; maximum: its palette
  STAT_SPRITE = 14,        // current: battle sprite; maximum: walkabout sprite
  STAT_PALETTE = 15,       // current: battle palette; maximum: walkabout palette
  STAT_DEFAULT_WEAPON = 16,  // current: the default weapon's item id + 1
};

// Every array is indexed by party slot.
extern int party_slots[PARTY_SLOTS];         // hero id + 1 in each slot, 0 empty
extern std::string hero_names[PARTY_SLOTS];  // the name of the hero in each slot
extern int hero_stats[PARTY_SLOTS][2][HERO_STAT_SLOTS];
extern int hero_equipment[PARTY_SLOTS][EQUIP_SLOTS];     // item id + 1, 0 nothing
extern int spell_lists[PARTY_SLOTS][HERO_SPELL_LISTS][HERO_SPELLS_PER_LIST];  // attack id + 1, 0 empty
extern int level_mp[PARTY_SLOTS][SPELL_LEVELS];          // uses left per spell level
// Attack id + 1, -1..-4 spell list 0..3, BATTLE_MENU_ITEMS the items, 0 nothing.
extern int battle_menus[PARTY_SLOTS][BATTLE_MENU_ENTRIES];
extern int hero_exp[PARTY_SLOTS][2];  // [0] gathered toward the next level, [1] needed for it
extern int hero_bits[PARTY_SLOTS][HERO_BIT_WORDS];
extern int hero_locks[4];  // bit set: bit s set, the hero in slot s stays where it is
// The saved-game slot + 1 last chosen in the slot picker, 0 none this game.
extern int last_save_slot;
// Bit 96 s + 24 list + entry: that spell was learnt at slot s's last level-up.
extern int learnt_spells[PARTY_SLOTS * LEARNT_SPELL_WORDS];
// Of each equipped item's bonus to stats 0..11, the part the general data's
// caps kept from the maximum when it was equipped, so that taking it off takes
// away only what it added. Saved games do not hold it: 0 after a load.
extern int equip_bonus_cut[PARTY_SLOTS][EQUIP_SLOTS][HERO_STATS];

// Start-up, leaving a package, tests: every slot empty, unnamed and zero.
void party_reset();

// The hero naming screen of the menus, which add_hero opens when the hero's
// definition asks for it (start-up installs it; none: names stay).
void set_name_hero_hook(void (*hook)(int slot));

// Puts hero id hero - 1 into the party slot: its stats at the level (a negative
// level: the hero's default, and when that is negative too the party's
// average), equipment, battle menu, spells and name. A hero outside the
// package or a slot outside the party is logged and nothing changes.
void add_hero(int hero, int slot, int level);
// The value of a stat at level n that grows from lev0 at level 0 to lev99 at 99; 0 below level 0.
int stat_at_level(int n, int lev0, int lev99);
// The rounded average level of the active heroes; 0 for an empty active party.
int average_party_level();
// Exchanges everything kept for two slots; the party's walkabouts and tags follow.
// A slot outside the party is logged and nothing changes.
void swap_party_slots(int a, int b);
// Moves the first hero of the party into the first empty active slot.
void fill_empty_party();
// New game and title: an empty inventory, no slot saved or loaded yet, and
// money, the party's trail and walking speeds back to their start.
void reset_party_positions();
// Inns and text boxes: refills HP, MP and level MP of the active heroes (the
// dead stay dead when the general data says so).
void restore_party_stats();

// The first party slot from first toward last (step +1 or -1) holding hero id + 1
// v (-1: any hero, 0: an empty slot); -1 when none.
int find_party_slot(int v, int first, int last, int step);
// The slot of the rank-th occupied active slot (0..3); -1 for a bad rank or too few heroes.
int rank_to_slot(int rank);
// The occupied slots among 0..last.
int party_size(int last);
// The spells (entries above 0) in spell list 0..3 of the party slot; 0 for a bad slot or list.
int count_list_spells(int slot, int list);
// 1 when no active hero is alive (also for an empty active party), else 0.
int party_all_dead();
// Moves a position by distance in direction 0 up, 1 right, 2 down, 3 left; other directions leave it.
void step_position(int& x, int& y, int direction, int distance);
// True for a slot of the party.
bool party_slot_valid(int slot);
// The same, and when not, logs "routine: bad party slot n".
bool check_party_slot(const char* routine, int slot);
