/*
 * Searches and clears the shared slot table, and sets the money, walking speeds and trail that a
 * fresh start needs.
 */
#include "game/party.h"

#include <algorithm>
#include <iterator>

#include "data/general_data.h"
#include "game/hero_movement.h"
#include "menus/menu_services.h"

int party_slots[PARTY_SLOTS];
std::string hero_names[PARTY_SLOTS];

int find_party_slot(int v, int first, int last, int step) {
  if (step == 0) return -1;
  for (int s = first; step > 0 ? s <= last : s >= last; s += step) {
    // Slots outside the table are skipped and do not end the search, so first may lie outside and
    // the walk still reaches the valid part.
    if (s < 0 || s >= PARTY_SLOTS) continue;
    if (v == -1 ? party_slots[s] != 0 : party_slots[s] == v) return s;
  }
  return -1;
}

int rank_to_slot(int rank) {
  if (rank < 0 || rank > 3) return -1;
  // rank counts down at each occupied slot: with slots 0 and 2 filled, rank 1 passes slot 0 and
  // returns 2.
  for (int s = 0; s < 4; ++s)
    if (party_slots[s] != 0 && rank-- == 0) return s;
  return -1;
}

void reset_party_positions() {
  gold = gen[GEN_START_MONEY];
  for (int& speed : hero_speed) speed = 4;
  for (int i = 0; i < 16; ++i) {
    caterpillar_x[i] = gen[GEN_START_X] * 20;
    caterpillar_y[i] = gen[GEN_START_Y] * 20;
    caterpillar_dir[i] = 2;
  }
}

void step_position(int& x, int& y, int dir, int dist) {
  switch (dir) {
    case 0: y -= dist; break;
    case 1: x += dist; break;
    case 2: y += dist; break;
    case 3: x -= dist; break;
    default: break;
  }
}

void party_reset() {
  std::fill(std::begin(party_slots), std::end(party_slots), 0);
  for (std::string& n : hero_names) n.clear();
}
