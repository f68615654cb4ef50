/*
 * Lets the player aim an item at the party, either to use an attack on heroes or to teach one of
 * them a spell. The cursor and the spread outlive the call, so the next item starts from the last
 * choice, checked again for its own attack. Each tick handles keys before drawing, and any answer
 * other than RESULT_NONE ends the picker.
 */
#include "menus/item_target.h"

#include <algorithm>

#include "data/attacks.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "menus/hero_picker.h"
#include "menus/modal_screen.h"
#include "menus/party_attacks.h"
#include "menus/spell_learning.h"
#include "game/world/inventory.h"
#include "game/world/party.h"

// The party slot aimed at, or -1 when there is no valid one.
int item_target_cursor = -1;
// The number of heroes hit together, or 0 when only the one under the cursor is aimed at.
int item_target_spread = 0;

void item_target_reset() {
  item_target_cursor = -1;
  item_target_spread = 0;
}

namespace {

constexpr int TARGET_SETTING_ALL = 1, TARGET_SETTING_SWITCH = 2;
constexpr int WALK_FRAME = 4;  // facing the player
constexpr int RESULT_NONE = 1;  // no answer yet: neither -1 nor 0

// attack and teach are -1 when the item lacks that use, and atk and spell are loaded only for the
// ones present. x shifts the picker sideways.
struct TargetPicker {
  int attack = -1, teach = -1, x = 0;
  std::string caption;
  AttackData atk, spell;
  bool can_switch = false;
  int tog = 0, counter = 0;
  ModalPages pages;
};


int valid_targets(int attack) {
  int n = 0;
  // The comparison turns any nonzero answer into exactly one counted target.
  for (int s = 0; s < ACTIVE_SLOTS; ++s) n += valid_outside_target(s, attack) != 0;
  return n;
}

// Where the picker starts: the remembered hero while it is still valid, and the spread the attack allows.
void start_targets(const TargetPicker& k) {
  if (!valid_outside_target(item_target_cursor, k.attack)) {
    item_target_cursor = -1;
    // Stops at the first valid slot; if there is none the cursor stays -1, and the use key is
    // refused later.
    for (int s = 0; s < ACTIVE_SLOTS && item_target_cursor < 0; ++s)
      if (valid_outside_target(s, k.attack)) item_target_cursor = s;
  }
  const bool all = k.attack >= 0 && k.atk.TargetSetting == TARGET_SETTING_ALL;
  // A remembered spread is counted afresh, as fewer heroes may be valid now: 4 from the last item
  // becomes 3. An attack that can neither hit all nor switch drops it.
  if (all || (k.can_switch && item_target_spread != 0)) item_target_spread = valid_targets(k.attack);
  else item_target_spread = 0;
}

// What the hero's line shows: its name when learning, else its value of the attack's target stat.
std::string hero_line(const TargetPicker& k, int slot) {
  const int stat = k.atk.TargetStat;
  // The range test also protects the stat arrays read below.
  if (k.teach >= 0 || stat < 0 || stat >= STAT_NAME_COUNT) return hero_names[slot];
  std::string value = std::to_string(hero_stats[slot][STAT_CUR][stat]);
  // Hit and magic points show the maximum as well, such as "35/60" before the stat's name.
  if (stat == STAT_HP || stat == STAT_MP) value += "/" + std::to_string(hero_stats[slot][STAT_MAX][stat]);
  return value + " " + stat_names[stat];
}

void draw_picker(const TargetPicker& k) {
  const int page = k.pages.screen, x = k.x;
  centerbox(x + 160, 47, 160, 88, 2, page);
  // One hero gets a steady bar 20 pixels high, at y 48 for slot 2; a spread gets a flashing one
  // over all four rows.
  if (item_target_spread == 0 && item_target_cursor >= 0)
    rectangle_page(x + 84, item_target_cursor * 20 + 8, 152, 20, uicolors[8], page);
  else if (item_target_spread != 0)
    rectangle_page(x + 84, 8, 152, 80, uicolors[k.tog ? 8 : 0], page);
  int rank = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    if (party_slots[s] == 0) continue;
    const bool here = s == item_target_cursor;
    // The picture is found by rank among the heroes present, but its row is that of the slot. Only
    // the hero under the cursor walks, switching frames each second tick.
    draw_party_walkabout(rank++, WALK_FRAME + (here ? k.counter / 2 : 0), x + 89, s * 20 + 8, page);
    text_draw_edged(hero_line(k, s), x + 119, s * 20 + 16, uicolors[here ? UI_SELECTED + k.tog : UI_CAPTION], page);
  }
  const int len = static_cast<int>(k.caption.size());
  centerbox_translucent(x + 160, 100, len * 8 + 32, 16, 4, page);
  text_draw_edged(k.caption, center_text_x(k.caption, x + 160), 95, uicolors[UI_TEXT], page);
}

// The box that says the hero learnt the spell, shown until a key is pressed.
void show_learnt(const TargetPicker& k) {
  const std::string text =
      hero_names[item_target_cursor] + " " + read_global_string(124, "learned", 10) + " " + k.spell.Name;
  const int len = static_cast<int>(text.size());
  // A long text is held to the 320-pixel screen: 42 characters would need 352, so the box is cut
  // to 320 and the text starts at 0, not -8.
  centerbox(160, 100, std::min(len * 8 + 16, 320), 24, 1, k.pages.screen);
  text_draw_edged(text, std::max(0, 160 - 4 * len), 95, uicolors[UI_TEXT], k.pages.screen);
  play_menu_sound(k.spell.LearnSound);
  page_present(view_page);
  // Holds the message on screen before the picker closes.
  wait_key_press(1);
}

// The use key: -1 when it took, 0 when not.
int choose(const TargetPicker& k) {
  if (item_target_cursor < 0) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return 0;
  }
  // Teaching takes precedence: the attack is used only when no spell is given, and its result goes
  // back unchanged.
  if (k.teach < 0) return use_attack_on_party(k.attack, item_target_cursor, -1, item_target_spread);
  // The spell is passed as id + 1. A refusal returns 0, which closes the picker just as a cancel
  // does.
  if (!trylearn(item_target_cursor, k.teach + 1, 0)) {
    play_menu_sound(gen[GEN_SFX_CANT_LEARN]);
    return 0;
  }
  play_menu_sound(gen[GEN_SFX_LEARN_SPELL]);
  show_learnt(k);
  return -1;
}

// One tick's keys: RESULT_NONE while the picker stays.
int picker_keys(TargetPicker& k) {
  if (control_pressed(CTL_CANCEL)) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return 0;
  }
  // With a spread there is no single hero to move between, so Up and Down are ignored.
  if (item_target_spread == 0) {
    for (int dir : {-1, 1}) {
      if (!control_pressed(dir < 0 ? CTL_UP : CTL_DOWN)) continue;
      next_valid_target(dir, item_target_cursor, k.attack, false);
      play_menu_sound(gen[GEN_SFX_CURSOR]);
    }
  }
  if (k.can_switch && (control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT))) {
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    // Switching on stores the count of valid heroes; if that is 0, the picker stays in single
    // mode.
    item_target_spread = item_target_spread == 0 ? valid_targets(k.attack) : 0;
  }
  // Tested after the movement keys, so a use in the same tick applies to the new target.
  if (control_pressed(CTL_USE)) return choose(k);
  return RESULT_NONE;
}

}  // namespace

int pick_item_target(int attack, int teach_spell, const std::string& caption, int x_offset) {
  TargetPicker k;
  k.attack = attack;
  k.teach = teach_spell;
  k.caption = caption;
  k.x = x_offset;
  // Without an attack the setting keeps its default, and Left and Right have no effect.
  if (attack >= 0) {
    loadattack(k.atk, attack);
    k.can_switch = k.atk.TargetSetting == TARGET_SETTING_SWITCH;
  }
  if (teach_spell >= 0) loadattack(k.spell, teach_spell);
  if (!open_modal_pages(k.pages)) return 0;
  // Must follow the loading above, as the attack's setting and can_switch decide the starting
  // spread.
  start_targets(k);
  int result = RESULT_NONE;
  while (result == RESULT_NONE) {
    modal_frame_input();
    k.tog ^= 1;
    k.counter = wrapstep(k.counter, 0, 3, 1);
    result = picker_keys(k);
    if (result != RESULT_NONE) break;
    draw_picker(k);
    present_modal_frame(k.pages);
    dowait();
  }
  // Clears the answering press so that the caller does not act on it again.
  control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
  close_modal_pages(k.pages);
  return result;
}
