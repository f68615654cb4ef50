// Stand-ins until adding heroes is built: a new hero only takes its slot (so
// the map has a party to draw); its stats, equipment and name stay as they are.
#include "game/party.h"

void add_hero(int hero, int slot, int) {
  if (slot >= 0 && slot < PARTY_SLOTS) party_slots[slot] = hero;
}
