/*
 * Runs the battle menus of the hero in state.menu_hero, one step of input per call;
 * state.menu_mode is 0 for commands, 1 for spells and 2 for items. The command menu opens the
 * other two and prepares what they show, so they depend on it having run first. Choices from all
 * three end in confirm_hero_command, which queues the attack on the hero and turns targeting on.
 * It doesn't look at costs itself.
 */
#include "battle/hero_menus.h"

#include <algorithm>

#include "battle/battle_arith.h"
#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/names.h"
#include "data/packed_strings.h"
#include "data/util.h"
#include "game/world/inventory.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"

namespace {

constexpr int FLAG_DISABLE_UNAFFORDABLE = 64 + 6;  // word 65 bit 6
constexpr int FOCUS_STAT = 10;
constexpr int ITEM_COMMAND = -10;
constexpr int RANDOM_SPELL_LIST = 2;
constexpr int LEVEL_MP_LIST = 1;
constexpr int RANDOM_SPELL_STEPS = 1000;

bool pressed(int control) { return control_state[control] > 1; }

// Called when a menu closes or a choice is made, so that the same key press isn't taken again by
// whatever reads the controls next.
void clear_controls() {
  for (int k = 0; k < 8; ++k) control_state[k] = 0;
}

// Without hero definitions, or for a list out of range, the kind is 0, whose costs are shown in
// MP.
int list_kind(const HeroDef* hero_defs, int hero, int list) {
  if (!hero_defs || list < 0 || list >= HERO_SPELL_LISTS) return 0;
  return hero_defs[hero].ListKinds[list];
}

// The attack ids of list l of the hero, -1 for empty entries.
void spell_list_attacks(int hero, int list, int (&attacks)[BATTLE_SPELL_ENTRIES]) {
  for (int e = 0; e < BATTLE_SPELL_ENTRIES; ++e) {
    const int v = spell_lists[hero][list][e];
    attacks[e] = v > 0 ? v - 1 : -1;
  }
}

void build_spell_entries(HeroMenus& m, std::span<const Combatant> c, int hero, int list, int kind,
                         const std::string& level_caption) {
  const std::string mp_name = read_global_string(1, "MP", 10);
  spell_list_attacks(hero, list, m.spell_attacks);
  // Cleared first, because the loop sets bits only for filled entries and empty ones must read as
  // unusable.
  m.spell_usable[0] = m.spell_usable[1] = 0;
  for (int e = 0; e < BATTLE_SPELL_ENTRIES; ++e) {
    m.spell_names[e].clear();
    m.spell_descriptions[e].clear();
    m.spell_costs[e].clear();
    if (m.spell_attacks[e] >= 0) {
      AttackData attack;
      loadattack(attack, m.spell_attacks[e]);
      // Three entries to a level: entry 7 is level index 2, shown as 3.
      const int level = e / 3;
      m.spell_names[e] = attack.Name;
      m.spell_descriptions[e] = attack.Caption;
      const Combatant& h = c[hero];
      // Lists of the remaining kinds show no cost.
      if (kind == 0) {
        m.spell_costs[e] = " " + std::to_string(reduce_attack_cost(attack.MPCost, h.stat_cur[FOCUS_STAT])) + " " +
                           mp_name + " " + std::to_string(h.stat_cur[STAT_MP]) + "/" +
                           std::to_string(h.stat_max[STAT_MP]);
      } else if (kind == LEVEL_MP_LIST) {
        m.spell_costs[e] = level_caption + " " + std::to_string(level + 1) + ":  " + std::to_string(level_mp[hero][level]);
      }
      setbit(m.spell_usable, 0, e, attack_affordable(attack, hero, kind, level, c) ? 1 : 0);
    }
    // Empty names are padded as well, so each entry covers the same width.
    m.spell_names[e] = padtowidth(m.spell_names[e], " ", SPELL_NAME_WIDTH);
  }
}

void cast_random_spell(BattleState& state, std::span<Combatant> c, int hero, int list) {
  int attacks[BATTLE_SPELL_ENTRIES];
  spell_list_attacks(hero, list, attacks);
  const int n = static_cast<int>(std::count_if(attacks, attacks + BATTLE_SPELL_ENTRIES, [](int a) { return a >= 0; }));
  if (n == 0) return;
  int g = random_below(BATTLE_SPELL_ENTRIES);
  // At least one move, since g may have started on an empty entry. With entries 2, 5 and 9 filled,
  // a start at 4 and two moves go to 5 and then 9.
  const int moves = random_below(n) + 1;
  for (int i = 0; i < moves; ++i) {
    // With n above 0 a filled entry turns up within one round, so the loop leaves by its break.
    for (int step = 0; step < RANDOM_SPELL_STEPS; ++step) {
      g = (g + 1) % BATTLE_SPELL_ENTRIES;
      if (attacks[g] >= 0) break;
    }
  }
  confirm_hero_command(state, c, attacks[g]);
}

}  // namespace

std::string inventory_item_info(int slot) {
  // An empty or invalid slot has no text.
  if (slot < 0 || slot >= INVENTORY_SLOTS || !inventory[slot].used) return "";
  int words[ITEM_WORDS];
  loaditemdata(words, inventory[slot].item_id);
  return read_char_string(words, ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0);
}

void confirm_hero_command(BattleState& state, std::span<Combatant> c, int attack) {
  const int h = state.menu_hero;
  // Also catches a menu_hero of -1, which would index before the first combatant.
  if (!is_hero_slot(h) || h >= static_cast<int>(c.size())) {
    debug("confirm_hero_command: no menu hero");
    return;
  }
  AttackData data;
  loadattack(data, attack);
  // Stored + 1, as 0 means nothing queued.
  c[h].queued_attack = attack + 1;
  // A hero waits at least one tick, even for an attack with no delay.
  c[h].queued_delay = std::max(data.Delay, 1);
  state.targeting = 1;
  clear_controls();
}

void hero_command_menu(BattleRun& r, HeroMenus& menus, const HeroDef* hero_defs) {
  BattleState& state = r.state;
  std::span<Combatant> c = r.c;
  const int h = state.menu_hero;
  if (!is_hero_slot(h) || h >= static_cast<int>(c.size())) return;
  Combatant& hero = c[h];
  for (int k = 0; k < BATTLE_MENU_ENTRIES; ++k) {
    // Each hero owns four bits: entry 1 of hero 2 is bit 9. They are worked out afresh on each
    // call, because what the hero can pay changes during battle.
    setbit(menus.disabled, 0, 4 * h + k, 0);
    const int a = hero.menu[k].attack;
    if (a < 0) continue;
    AttackData& attack = menus.command_attacks[h][k];
    // The attack is loaded only when the entry's attack has changed. The mark is a + 1, so a mark
    // of 0 matches no attack.
    if (menus.command_attack_read[h][k] != a + 1) loadattack(attack, a);
    menus.command_attack_read[h][k] = a + 1;
    if (attack.Flags[FLAG_DISABLE_UNAFFORDABLE] && !attack_affordable(attack, h, 0, 0, c))
      setbit(menus.disabled, 0, 4 * h + k, 1);
  }
  if (pressed(CTL_CANCEL)) {
    // Remembers which hero was left. Its ready state isn't touched, so cancelling costs no turn
    // here.
    state.hero_cycle = h;
    state.menu_hero = -1;
    return;
  }
  const int last = std::clamp(hero.menu_last, 0, BATTLE_MENU_ENTRIES - 1);
  // Up from the first entry goes to the last, and down from the last to the first.
  if (pressed(CTL_UP)) state.menu_cursor = state.menu_cursor <= 0 ? last : state.menu_cursor - 1;
  if (pressed(CTL_DOWN)) state.menu_cursor = state.menu_cursor >= last ? 0 : state.menu_cursor + 1;
  if (!pressed(CTL_USE)) return;
  const int m = std::clamp(state.menu_cursor, 0, BATTLE_MENU_ENTRIES - 1);
  const BattleMenuEntry& entry = hero.menu[m];
  if (entry.attack >= 0 && !readbit(menus.disabled, 0, 4 * h + m)) {
    confirm_hero_command(state, c, entry.attack);
  } else if (entry.list >= 0 && entry.list < HERO_SPELL_LISTS) {
    state.spell_list = entry.list;
    const int kind = list_kind(hero_defs, h, entry.list);
    // This kind opens no menu: a spell is picked and confirmed at once.
    if (kind == RANDOM_SPELL_LIST) {
      cast_random_spell(state, c, h, entry.list);
    } else {
      state.menu_mode = 1;
      state.spell_cursor = 0;
      // Costs and usable marks are a snapshot taken on opening; hero_spell_menu tests the cost
      // again before it confirms.
      build_spell_entries(menus, c, h, entry.list, kind, state.level_mp_caption);
    }
  } else if (entry.list == ITEM_COMMAND) {
    state.menu_mode = 2;
    state.item_cursor = 0;
    state.item_top = 0;
    // Also worked out once on opening; hero_item_menu goes by these bits.
    build_usable_items(r.usable_items, c, h);
    state.item_info = inventory_item_info(0);
  }
}

void hero_spell_menu(BattleRun& r, HeroMenus& menus, const HeroDef* hero_defs) {
  BattleState& state = r.state;
  std::span<Combatant> c = r.c;
  const int h = state.menu_hero;
  if (!is_hero_slot(h) || h >= static_cast<int>(c.size())) return;
  auto back = [&] {
    state.menu_mode = 0;
    clear_controls();
  };
  if (pressed(CTL_CANCEL)) {
    back();
    return;
  }
  int& cur = state.spell_cursor;
  // The grid is three wide with the cancel entry below it. Up from the top row goes to cancel, and
  // down from cancel to entry 0; down from the bottom row stops at cancel.
  if (pressed(CTL_UP)) cur = cur < 3 ? BATTLE_SPELL_CANCEL : cur - 3;
  if (pressed(CTL_DOWN)) cur = cur > BATTLE_SPELL_ENTRIES - 1 ? 0 : std::min(cur + 3, BATTLE_SPELL_CANCEL);
  // Left does nothing on the cancel entry, while right can reach it from the last spell.
  if (pressed(CTL_LEFT) && cur >= 1 && cur <= BATTLE_SPELL_ENTRIES - 1) --cur;
  if (pressed(CTL_RIGHT) && cur < BATTLE_SPELL_CANCEL) ++cur;
  if (!pressed(CTL_USE)) return;
  if (cur >= BATTLE_SPELL_CANCEL) {
    back();
    return;
  }
  if (cur < 0) return;
  const int a = menus.spell_attacks[cur];
  if (a < 0) return;
  AttackData attack;
  loadattack(attack, a);
  const int kind = list_kind(hero_defs, h, state.spell_list);
  // MP may have changed since the list was built, so the marks from then aren't relied on.
  if (!attack_affordable(attack, h, kind, cur / 3, c)) return;
  // Stored as level + 1: entry 7 gives 3.
  if (kind == LEVEL_MP_LIST) r.action_spell_level[h] = cur / 3 + 1;
  confirm_hero_command(state, c, a);
  // The next menu to open starts at the commands again.
  state.menu_mode = 0;
}

void hero_item_menu(BattleRun& r, HeroMenus& menus) {
  BattleState& state = r.state;
  std::span<Combatant> c = r.c;
  const int h = state.menu_hero;
  if (!is_hero_slot(h) || h >= static_cast<int>(c.size())) return;
  if (pressed(CTL_CANCEL)) {
    state.menu_mode = 0;
    clear_controls();
    // Drops the slot an earlier choice may have left.
    r.action_item_slot[h] = -1;
    return;
  }
  // Held to at least 0, so an empty inventory still leaves the cursor a valid slot.
  const int last = std::clamp(last_inventory_slot(), 0, INVENTORY_SLOTS - 1);
  // One less than the number of rows in view: 3 means four rows, or 12 slots. The list scrolls by
  // whole rows until the cursor is within them.
  const int page = std::max(menus.item_page, 0);
  int& cur = state.item_cursor;
  const int was = cur;
  if (pressed(CTL_UP) && cur > 2) cur -= 3;
  // Moves only when the slot a full row further on exists.
  if (pressed(CTL_DOWN) && last - 3 >= cur) cur += 3;
  if (key_state(PAGE_UP_KEY) > 1) {
    // Stepping back by threes keeps the column: from 4 with a page of 3, -8 becomes 1.
    cur -= 3 * page + 3;
    while (cur < 0) cur += 3;
  }
  if (key_state(PAGE_DOWN_KEY) > 1) {
    // The same at the end: from 16 with a last slot of 20, 28 comes back to 19.
    cur += 3 * page + 3;
    while (cur > last) cur -= 3;
  }
  if (pressed(CTL_LEFT) && cur > 0) --cur;
  if (pressed(CTL_RIGHT) && cur < last) ++cur;
  while (cur < state.item_top) state.item_top -= 3;
  while (cur >= state.item_top + 3 * page + 3) state.item_top += 3;
  // The text is read again only after a move, since each read loads the item's record.
  if (cur != was) state.item_info = inventory_item_info(cur);
  if (!pressed(CTL_USE) || !readbit(r.usable_items, 0, cur)) return;
  int words[ITEM_WORDS];
  loaditemdata(words, inventory[cur].item_id);
  // The slot is kept only for items of use rule 1; others store -1, which also clears an earlier
  // choice.
  r.action_item_slot[h] = words[ITEM_USE_RULE] == 1 ? cur : -1;
  // The record holds attack + 1, while confirm_hero_command takes the attack counted from 0.
  confirm_hero_command(state, c, words[ITEM_BATTLE_ATTACK] - 1);
  state.menu_mode = 0;
}
