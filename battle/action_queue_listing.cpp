// The action queue as the debug overlay lists it.
#include <string>

#include "battle/action_queue.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/world/combatant.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"

namespace {

constexpr int LINE_HEIGHT = 10;

}  // namespace

std::string action_queue_line(int index, std::span<const Combatant> c) {
  const std::string number = std::to_string(index);
  if (index < 0 || index >= action_queue_length) return number;
  const QueuedAction& e = action_queue[index];
  if (!e.used) return number;
  // An attacker outside c gets an empty name, but its slot number is still printed.
  const std::string who = e.attacker >= 0 && static_cast<size_t>(e.attacker) < c.size() ? c[e.attacker].name : "";
  // Entry 3 of slot 1, "Slime", with attack 7, "Fire", and flag -1 reads "3 Slime(1) Fire(7) B".
  return number + " " + who + "(" + std::to_string(e.attacker) + ") " + (e.attack >= 0 ? read_attack_name(e.attack) : "") + "(" +
         std::to_string(e.attack) + ") " + (e.flag ? "B" : "Q");
}

void show_action_queue(std::span<const Combatant> c) {
  // Free entries keep their line, so entry 5 is at height 50 whatever comes before it.
  for (int i = 0; i < action_queue_length; ++i)
    text_draw_edged(action_queue_line(i, c), 0, LINE_HEIGHT * i, uicolors[UI_TEXT], draw_page);
}
