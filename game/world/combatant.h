// The record of one battle slot, which the battle and the party's rules
// outside battle (experience, items and spells used on the map) share.
#pragma once

#include <string>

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
