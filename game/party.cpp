#include "game/party.h"

#include <algorithm>
#include <iterator>

int party_slots[PARTY_SLOTS];
std::string hero_names[PARTY_SLOTS];

int find_party_slot(int v, int first, int last, int step) {
  if (step == 0) return -1;
  for (int s = first; step > 0 ? s <= last : s >= last; s += step) {
    if (s < 0 || s >= PARTY_SLOTS) continue;
    if (v == -1 ? party_slots[s] != 0 : party_slots[s] == v) return s;
  }
  return -1;
}

int rank_to_slot(int rank) {
  if (rank < 0 || rank > 3) return -1;
  for (int s = 0; s < 4; ++s)
    if (party_slots[s] != 0 && rank-- == 0) return s;
  return -1;
}

void party_reset() {
  std::fill(std::begin(party_slots), std::end(party_slots), 0);
  for (std::string& n : hero_names) n.clear();
}
