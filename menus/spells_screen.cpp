// The spells screen's lists, spells and keys.
#include "menus/spells_screen.h"

#include <algorithm>

#include "battle/attack_costs.h"
#include "data/attacks.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/names.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "menus/hero_picker.h"
#include "menus/item_target.h"
#include "menus/modal_screen.h"
#include "game/world/party.h"

namespace {

// One entry less than the array holds, which keeps a place for "Exit" after the lists.
constexpr int SHOWN_LISTS = SPELL_LIST_ENTRIES - 1;
constexpr int NAME_CHARS = 10;
constexpr int SPELLS_PER_LEVEL = 3;
constexpr int STAT_COST_PERCENT = 10;  // the percentage that lowers spell costs
constexpr int SPELL_X_OFFSET = 36;     // the target picker beside the spell lists

void sound(int gen_word) { play_menu_sound(gen[gen_word]); }

int spell_cost(int hero, const AttackData& attack) {
  return reduce_attack_cost(attack.MPCost, hero_stats[hero][STAT_CUR][STAT_COST_PERCENT]);
}

// Takes the padding of the entry's name off again for the target picker; a name of blanks only
// becomes empty.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void spell_entry(const SpellsMenuState& st, int list_type, int k, SpellEntry& e) {
  // Reset first, so an empty place keeps attack -1 and castable 0 instead of values from the list
  // shown before.
  e = SpellEntry{};
  const int s = spell_lists[st.hero][st.lists[st.list_cursor].list][k];
  if (s > 0) {
    // Three places make one spell level: place 7 is level index 2, shown as level 3.
    const int level = k / SPELLS_PER_LEVEL;
    const int* cur = hero_stats[st.hero][STAT_CUR];
    AttackData attack;
    e.attack = s - 1;
    loadattack(attack, e.attack);
    // One is added so that target class 0 still counts as castable.
    e.castable = attack.Flags[ATTACK_FLAG_OUTSIDE_BATTLE] ? attack.TargetClass + 1 : 0;
    const int cost = spell_cost(st.hero, attack);
    // An MP list needs enough MP for the reduced cost, a level list at least some level MP left at
    // the spell's level. A hero with 0 HP casts nothing.
    if ((list_type == 0 && cur[STAT_MP] < cost) || (list_type == 1 && level_mp[st.hero][level] == 0) ||
        cur[STAT_HP] == 0)
      e.castable = 0;
    e.name = attack.Name;
    e.description = attack.Description;
    if (list_type == 0)
      e.cost = std::to_string(cost) + " " + stat_names[STAT_MP] + " " + std::to_string(cur[STAT_MP]) + "/" +
               std::to_string(hero_stats[st.hero][STAT_MAX][STAT_MP]);
    else
      e.cost = read_global_string(160, "Level MP", 20) + " " + std::to_string(level + 1) + ":  " +
               std::to_string(level_mp[st.hero][level]);
  }
  // Done outside the test above, so an empty place also gets ten blanks to draw.
  e.name = padtowidth(e.name, " ", NAME_CHARS);
}

// Casts the spell under the cursor through the target picker, and pays for it when it took.
void cast(SpellsMenuState& st) {
  // Cleared at once and set again only after a cast that took. A spell that became uncastable or a
  // picker result of 0 therefore ends the repetition.
  st.repeat = 0;
  // Does not return here: the cancel place is not filled by build_spell_entries, so its castable
  // is 0 and the next test plays the cancel sound and leaves.
  if (st.spell_cursor == SPELL_CANCEL) st.mode = 0;
  const SpellEntry& e = st.spells[st.spell_cursor];
  if (!e.castable) {
    sound(GEN_SFX_CANCEL);
    return;
  }
  AttackData attack;
  loadattack(attack, e.attack);
  if (pick_item_target(e.attack, -1, trimmed(e.name), SPELL_X_OFFSET) == 0) {
    sound(GEN_SFX_CANCEL);
    return;
  }
  // The MP cost comes off for both list types, and a level list also loses one level MP below. The
  // upper bound is raised to at least 0 because std::clamp needs its low bound not above its high
  // one.
  int* mp = &hero_stats[st.hero][STAT_CUR][STAT_MP];
  *mp = std::clamp(*mp - spell_cost(st.hero, attack), 0, std::max(hero_stats[st.hero][STAT_MAX][STAT_MP], 0));
  if (st.lists[st.list_cursor].type == 1) --level_mp[st.hero][st.spell_cursor / SPELLS_PER_LEVEL];
  // Refreshes costs and castable flags from the new MP and HP before the spell is tried again.
  build_spell_lists(st);
  st.repeat = -1;
}

void list_keys(SpellsMenuState& st) {
  if (control_pressed(CTL_CANCEL)) {
    st.quit = -1;
    return;
  }
  for (int dir : {-1, 1}) {
    if (!control_pressed(dir < 0 ? CTL_LEFT : CTL_RIGHT)) continue;
    st.hero = next_active_hero(st.hero, dir);
    sound(GEN_SFX_CURSOR);
    // The new hero may have other lists, so everything is rebuilt; build_spell_lists also brings
    // the list cursor back into range.
    build_spell_lists(st);
  }
  for (int dir : {-1, 1}) {
    if (!control_pressed(dir < 0 ? CTL_UP : CTL_DOWN)) continue;
    // list_count itself is allowed, since that index is "Exit".
    st.list_cursor = std::clamp(st.list_cursor + dir, 0, st.list_count);
    sound(GEN_SFX_CURSOR);
    build_spell_entries(st);
  }
  if (!control_pressed(CTL_USE)) return;
  // "Exit" is the entry with list -1, so choosing it leaves the screen just as cancel does.
  if (st.lists[st.list_cursor].list < 0) {
    st.quit = -1;
    return;
  }
  sound(GEN_SFX_ACCEPT);
  st.mode = 1;
  st.spell_cursor = 0;
}

// Moves the spell cursor; false when cancel left the spells.
bool spell_cursor_keys(SpellsMenuState& st) {
  int& c = st.spell_cursor;
  if (control_pressed(CTL_CANCEL)) {
    st.mode = 0;
    sound(GEN_SFX_CANCEL);
    return false;
  }
  if (control_pressed(CTL_UP)) {
    sound(GEN_SFX_CURSOR);
    c -= SPELLS_PER_LEVEL;
    // Up from the first row goes to the cancel place: 1 - 3 is -2, which becomes 24. Up from
    // cancel gives 21, the start of the last row.
    if (c < 0) c = SPELL_CANCEL;
  }
  if (control_pressed(CTL_DOWN)) {
    sound(GEN_SFX_CURSOR);
    // Down from the last row stops at cancel, as 22 + 3 is held to 24, and down from cancel starts
    // again at the first spell.
    c = c == SPELL_CANCEL ? 0 : std::min(c + SPELLS_PER_LEVEL, SPELL_CANCEL);
  }
  // The cancel place stands alone, so left and right apply to spells only. They wrap in the row:
  // left from 3 goes to 5.
  if (c < SPELL_CANCEL && control_pressed(CTL_LEFT)) {
    sound(GEN_SFX_CURSOR);
    c = c % SPELLS_PER_LEVEL == 0 ? c + 2 : c - 1;
  }
  if (c < SPELL_CANCEL && control_pressed(CTL_RIGHT)) {
    sound(GEN_SFX_CURSOR);
    c = c % SPELLS_PER_LEVEL == 2 ? c - 2 : c + 1;
  }
  return true;
}

}  // namespace

void build_spell_lists(SpellsMenuState& st) {
  // Clears all entries, so a hero with fewer lists shows none of the previous hero's.
  for (SpellListEntry& e : st.lists) e = SpellListEntry{};
  st.list_count = 0;
  HeroDef hero;
  loadherodata(hero, party_slots[st.hero] - 1);
  const bool hide_empty = readbit(hero.Bits, 0, HERO_BIT_HIDE_EMPTY_LISTS);
  for (int c : battle_menus[st.hero]) {
    // Battle commands may name a list more than once: the screen has room for four.
    if (c < -HERO_SPELL_LISTS || c > -1 || st.list_count == SHOWN_LISTS) continue;
    // Commands -1 to -4 name lists 0 to 3, so -3 is list 2.
    const int l = -c - 1;
    const int type = hero.ListKinds[l];
    if ((type != 0 && type != 1) || (hide_empty && count_list_spells(st.hero, l) == 0)) continue;
    SpellListEntry& e = st.lists[st.list_count];
    e.list = l;
    e.type = type;
    e.caption = hero.ListNames[l];
    if (e.caption.empty()) continue;  // the next list takes the place
    e.caption = padtowidth(e.caption, " ", NAME_CHARS);
    ++st.list_count;
  }
  // "Exit" goes right after the last kept list and overwrites an entry left there because its
  // caption was empty. With four lists it takes index 4, the last of the array.
  st.lists[st.list_count] = SpellListEntry{padtowidth(read_global_string(46, "Exit", 10), " ", NAME_CHARS), -1, -1};
  // The count can shrink with another hero: a cursor on 3 moves to 1, "Exit", when only one list
  // is left.
  st.list_cursor = std::clamp(st.list_cursor, 0, st.list_count);
  build_spell_entries(st);
}

void build_spell_entries(SpellsMenuState& st) {
  const int type = st.lists[st.list_cursor].type;
  // The old spells stay in place for "Exit", but the drawing skips them for an entry without a
  // list.
  if (type < 0) return;
  for (int k = 0; k < HERO_SPELLS_PER_LIST; ++k) spell_entry(st, type, k, st.spells[k]);
}

void spells_menu_input(SpellsMenuState& st) {
  if (st.mode == 0) {
    list_keys(st);
    return;
  }
  // While a cast repeats, the cursor keys are not read and the spell is tried straight away.
  // Otherwise a cancel that went back to the lists ends the tick here, before the use key is
  // looked at.
  if (!st.repeat && !spell_cursor_keys(st)) return;
  if (st.repeat || control_pressed(CTL_USE)) cast(st);
}
