// What the map and the party screens need of the battle: the combatant record,
// the battle itself, and the hit routine shared with attacks outside battle.
#pragma once

#include <string>

struct AttackData;
struct Frame;
struct Pal16;

// One battle slot (0-3 heroes, 4-11 enemies, 12-24 attack graphics).
struct Combatant {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  int present = 0;
  int stat_cur[16] = {};
  int stat_max[16] = {};
  // Element data: bit sets of weak, strong and absorbed elements, and enemy types.
  int weak = 0, strong = 0, absorb = 0, enemy_type = 0;
  int last_hit = 0;
  int last_damage_taken = 0;
  int last_cure_received = 0;
  Frame* sprite = nullptr;
  Pal16* palette = nullptr;
};

// The formation of the last battle; main sets it to -1 at each title.
extern int last_formation;

// Runs a whole battle as a modal loop: 1 victory (or a script timer), 0 fled or died.
// The death flag becomes 1 when the whole party died.
int battle(int& formation, int& death_flag);
// Fills the combatant's element data from the hero's bits and equipment.
void set_hero_elements(Combatant& who, int party_slot);
// Applies one hit of an attack; true when it connected.
bool resolve_hit(int attacker, int target, Combatant& attacker_rec, Combatant& target_rec, const AttackData& attack,
                 int spread);
// The cost lowered by the attacker's percentage stat: cost - floor(cost / (100 / percentage)).
int reduce_attack_cost(int cost, int percentage);
