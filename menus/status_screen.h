// The status screen: one active hero's statistics, elemental effects and (when
// the hero allows it) a new name, on three pages the use key cycles through;
// Left and Right go to the other active heroes.
#pragma once

#include <string>
#include <vector>

constexpr int STATUS_ELEMENTS = 8;
constexpr int STATUS_LINES_SHOWN = 11;

// Element bit sets (bit e: element e) of a hero.
struct HeroElements {
  int weak = 0, strong = 0, absorb = 0;
};

// The elemental lines: every weak, then strong, then absorbed element by
// element ("Weak to" and the element's name), or the one "No Elemental
// Effects" line when there are none.
std::vector<std::string> elemental_lines(const HeroElements& elements);
// Per battle command of the slot: the kind of the hero's spell list it names,
// -1 when it names none (or an unnamed one).
void battle_command_list_kinds(int slot, int kinds[6]);

// Runs the screen for the hero in active slot `slot`; on return the slot
// holds the hero shown last. An empty or bad slot opens nothing.
void status_screen(int& slot);
