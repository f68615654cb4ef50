// What the status screen lists: the elemental lines and the spell-list kinds.
#include "data/heroes.h"
#include "data/names.h"
#include "game/world/party.h"
#include "menus/status_screen.h"

std::vector<std::string> elemental_lines(const HeroElements& elements) {
  const int sets[3] = {elements.weak, elements.strong, elements.absorb};
  const std::string groups[3] = {read_global_string(127, "Weak to", 10), read_global_string(128, "Strong to", 10),
                                 read_global_string(129, "Absorbs", 10)};
  std::vector<std::string> lines;
  // Bit e of a set stands for element e. A weak set of 5 has bits 0 and 2, giving "Weak to Type1"
  // and "Weak to Type3" when the names are not replaced.
  for (int g = 0; g < 3; ++g)
    for (int e = 0; e < STATUS_ELEMENTS; ++e)
      if ((sets[g] >> e) & 1)
        lines.push_back(groups[g] + " " + read_global_string(17 + e, "Type" + std::to_string(e + 1), 10));
  // Makes sure the caller gets at least one line to show.
  if (lines.empty()) lines.push_back(read_global_string(130, "No Elemental Effects", 30));
  return lines;
}

void battle_command_list_kinds(int slot, int kinds[6]) {
  HeroDef def;
  loadherodata(def, party_slots[slot] - 1);
  for (int i = 0; i < BATTLE_MENU_ENTRIES; ++i) {
    const int c = battle_menus[slot][i];
    // Stays -1 for a command that names no spell list and for a list without a name, so the status
    // page shows no MP on their account.
    kinds[i] = -1;
    if (c >= -HERO_SPELL_LISTS && c <= -1 && !def.ListNames[-c - 1].empty()) kinds[i] = def.ListKinds[-c - 1];
  }
}
