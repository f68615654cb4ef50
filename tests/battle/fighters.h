// The combatants of a small battle for the tests of targeting, attack chains
// and enemies: heroes in their places on the right, enemies where put.
#pragma once

#include <string>

#include "game/world/combatant.h"
#include "game/world/party.h"

struct Fighters {
  Combatant c[COMBATANT_SLOTS];

  // A hero of the active party in slot s, in play with the HP given.
  Combatant& hero(int s, int hp = 10) {
    party_slots[s] = 1;
    Combatant& who = c[s];
    who.present = hp > 0;
    who.x = 240 + 8 * s;
    who.y = 82 + 20 * s;
    who.w = 32;
    who.h = 40;
    who.stat_cur[STAT_HP] = hp;
    who.stat_max[STAT_HP] = 10;
    return who;
  }
  Combatant& enemy(int s, int x, int y, int hp = 10) {
    Combatant& who = c[s];
    who.present = 1;
    who.x = x;
    who.y = y;
    who.w = who.h = 34;
    who.stat_cur[STAT_HP] = hp;
    who.stat_max[STAT_HP] = 10;
    return who;
  }
};

// Slots 0-11 of a set as digits: "1" for a non-zero entry.
inline std::string set_text(const int* set) {
  std::string s;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) s += set[i] ? '1' : '0';
  return s;
}
