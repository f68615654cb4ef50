#include "game/script_timers.h"

#include <cstdint>

#include "data/packed_strings.h"
#include "game/tick.h"
#include "script/script_services.h"

namespace {

constexpr int MODE_MAP = 0, MODE_BATTLE = 1, MODE_MENU = 2;
constexpr int PLOTSTRING_COUNT = sizeof plotstrings / sizeof plotstrings[0];

// Timer fields come from scripts: they step with two's-complement wrapping, never overflow.
int wrapping_add(int v, int d) { return static_cast<int>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }

// The plot string that shows the timer, null when it names none.
PlotString* shown_in(const ScriptTimer& t) {
  if (t.plotstring <= 0 || t.plotstring > PLOTSTRING_COUNT) return nullptr;
  return &plotstrings[t.plotstring - 1];
}

std::string time_text(int count) { return format_duration(count, " %m: %S"); }

// One tick of every timer; bit i of the result: timer i ran out in this tick.
uint32_t tick_timers(int mode) {
  uint32_t ran_out = 0;
  for (int i = 0; i < SCRIPT_TIMER_COUNT; ++i) {
    ScriptTimer& t = script_timers[i];
    if (t.paused != 0 || t.speed <= 0) continue;
    PlotString* shown = shown_in(t);
    // A script may have cleared the text: it comes back at once.
    if (shown && shown->text.empty()) shown->text = time_text(t.count);
    t.ticks = wrapping_add(t.ticks, 1);
    if (t.ticks < t.speed) continue;
    t.count = wrapping_add(t.count, -1);
    t.ticks = 0;
    if (shown && t.count >= 0) shown->text = time_text(t.count);
    if (t.count >= 0) continue;
    t.speed = -t.speed - 1;
    ran_out |= 1u << i;
    if (mode != MODE_MAP) continue;
    if (t.trigger == TIMER_TRIGGER_GAME_OVER) {
      dead_flag = 1;
      quit_flag = 1;
      break;
    }
    if (t.trigger >= 0 && start_script(t.trigger, current_script_index + 1, true, "timer", 0) == 1)
      set_script_arg(0, i);
  }
  return ran_out;
}

// Only timers that ran out in this tick: one that ran out before keeps its
// negative speed and must not end every later battle on its first tick.
int ends_battle(uint32_t ran_out) {
  for (int i = 0; i < SCRIPT_TIMER_COUNT; ++i)
    if ((ran_out >> i & 1) && (script_timers[i].flags & TIMER_FLAG_ENDS_BATTLE)) return -1;
  return 0;
}

}  // namespace

void tick_script_timers(int mode) { tick_timers(mode); }

int tick_script_timers_battle() { return ends_battle(tick_timers(MODE_BATTLE)); }

int tick_script_timers_menu() { return ends_battle(tick_timers(MODE_MENU)); }

void rearm_timers() {
  for (ScriptTimer& t : script_timers) {
    if (t.speed >= 0) continue;
    t.speed = -(t.speed + 1);  // the old speed, without overflow at the lowest int
    t.count = 0;
    t.ticks = t.speed;
  }
}
