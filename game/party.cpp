#include "game/party.h"

#include <algorithm>
#include <iterator>

int party_slots[PARTY_SLOTS];
std::string hero_names[PARTY_SLOTS];

void party_reset() {
  std::fill(std::begin(party_slots), std::end(party_slots), 0);
  for (std::string& n : hero_names) n.clear();
}
