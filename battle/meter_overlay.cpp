// The debug overlay of the ready meters.
#include <string>

#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "battle/ready_meters.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"

namespace {

constexpr int TOP = 80;
constexpr int LINE_HEIGHT = 10;
constexpr int TEXT_X = 20;
constexpr int BAR_HEIGHT = 4;
constexpr int HERO_BAR = 3;
constexpr int ENEMY_BAR = 5;
constexpr int OVERLAY_WORD = 82;

}  // namespace

// The formation part is added for enemy slots alone, since the formation's entries count from the
// first enemy slot. A slot outside the fighters gives an empty line.
std::string meter_overlay_line(int slot) {
  if (slot < 0 || slot >= FIGHTER_SLOTS) return "";
  const BattleRun& r = battle_run;
  const Combatant& who = r.c[slot];
  std::string line = "v=" + std::to_string(who.present) + " dly=" + std::to_string(who.queued_delay) +
                     " tm=" + std::to_string(r.state.targetable[slot]) + " hp=" + std::to_string(who.stat_cur[STAT_HP]) +
                     " dis=" + std::to_string(who.death_ticks);
  if (is_enemy_slot(slot))
    line += " fm=" + std::to_string(r.formation[FORMATION_ENTRY_WORDS * (slot - FIRST_ENEMY_SLOT)]);
  return line;
}

void meter_overlay() {
  const BattleRun& r = battle_run;
  if (r.queue_overlay != 1) return;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    const int y = TOP + LINE_HEIGHT * i;
    const bool enemy = is_enemy_slot(i);
    // A tenth of the meter is the bar's length, so a full meter of 1000 draws 100 pixels. The bar
    // comes first because the texts are drawn over it, and the line starting at x 20 would
    // otherwise be covered.
    rectangle_page(0, y, round_even(r.ready_meter[i] / 10.0), BAR_HEIGHT, uicolors[enemy ? ENEMY_BAR : HERO_BAR], draw_page);
    // The enemy word sits at x 0, left of the line.
    if (enemy) text_draw(std::to_string(r.enemy_words[i - FIRST_ENEMY_SLOT][OVERLAY_WORD]), 0, y, uicolors[UI_TEXT], draw_page);
    text_draw(meter_overlay_line(i), TEXT_X, y, uicolors[UI_TEXT], draw_page);
  }
}
