/*
 * Draws the fighters with their damage numbers, and over them the heroes' meters, the caption and
 * the menus of the hero now choosing. draw_combatants handles the first part and
 * draw_battle_display the second, both onto the page given. Drawing also moves things along:
 * damage texts and the caption count down and the HP bars creep toward their goal, so each call
 * counts as a tick. The list scrollbar is drawn through a function set from outside, and left out
 * while none is set.
 */
#include "battle/battle_display.h"

#include <algorithm>

#include "battle/battle_arith.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "game/world/inventory.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/screen_fades.h"

namespace {

constexpr int HIDE_READY_METERS = 6, HIDE_HP_BARS = 7, HIDE_HERO_POINTER = 14;  // bits of gen[101]
constexpr int POISON_STAT = 12, STUN_STAT = 14, MUTE_STAT = 15;
constexpr double READY_PER_PIXEL = 7.7;
constexpr int ITEM_ROWS_DRAWN = 27;  // slots shown from the top one

ListScrollbarDrawer list_scrollbar = nullptr;

bool option_set(int bit) { return (gen[GEN_OPTION_BITS] >> bit) & 1; }

int text_width(const std::string& text) { return 8 * static_cast<int>(text.size()); }

void plain_text(const std::string& text, int x, int y, int fg, int bg, int page) {
  text_colour(uicolor(fg), uicolor(bg));
  text_draw(text, x, y, page);
}

// A menu entry's colours: usable or not, under the cursor or not.
void entry_text(const std::string& text, int x, int y, bool usable, bool cursor, int parity, int page) {
  if (cursor)
    plain_text(text, x, y, (usable ? UI_SELECTED : UI_SELECTED_DISABLED) + parity, UI_HIGHLIGHT, page);
  else
    plain_text(text, x, y, usable ? UI_CAPTION : UI_DISABLED, UI_BACKGROUND, page);
}

// A marker from package data; one outside the font's 256 characters is left out.
void status_marker(int character, int x, int y, int colour, int page) {
  if (character < 1 || character > 255) return;
  text_draw_edged(std::string(1, static_cast<char>(character)), x, y, colour, page);
}

// Used as the test for an ailment: a status stat at its maximum means the hero is free of it.
bool below_max(const Combatant& who, int stat) { return who.stat_cur[stat] < who.stat_max[stat]; }

void draw_hero_lines(const BattleRun& r, const Combatant& who, int s, BattleScreen& screen, int page) {
  const BattleState& state = r.state;
  const int parity = r.tick_parity;
  const int top = 4 + 10 * s, line = 5 + 10 * s;
  if (!option_set(HIDE_READY_METERS)) {
    int colour = uicolor(who.ready == -1 ? 10 : 9);
    edgeboxstyle(1, top, 132, 11, 0, page, true, true);
    if (who.stat_cur[STAT_HP] > 0) {
      // One pixel for each 7.7 of the meter, so 770 fills 100 pixels; the length is capped to stay
      // inside the box.
      int length = std::min(round_even(r.ready_meter[s] / READY_PER_PIXEL), READY_BAR_LENGTH);
      // While an attack is queued, waiting out its delay or being carried out, the bar shows full
      // whatever the meter says.
      if (who.queued_delay > 0 || who.queued_attack > 0 || (state.acting == s && state.attack >= 0)) {
        length = READY_BAR_LENGTH;
        colour = uicolor(9);
      }
      if (length > 0) rectangle_page(2, line, length, 9, colour, page);
    }
  }
  if (!option_set(HIDE_HP_BARS)) {
    int& bar = screen.hp_bar[s];
    // The maximum is held to at least 1 to avoid dividing by zero. HP 50 of 200 gives a quarter of
    // the bar's pixels.
    const int goal = floor_int(static_cast<double>(HP_BAR_PIXELS) / std::max(who.stat_max[STAT_HP], 1) *
                               who.stat_cur[STAT_HP]);
    // One pixel per call, so a large change in HP is seen as a slide.
    if (bar < goal) ++bar;
    else if (bar > goal) --bar;
    int colour = uicolor(11);
    // With HP above the maximum the goal lies past the end: the bar goes a pixel over, is cut back
    // here and takes the blinking colour, and the next call does the same again.
    if (bar > HP_BAR_PIXELS) {
      bar = HP_BAR_PIXELS;
      colour = uicolor(11 + parity);
    }
    edgeboxstyle(136, top, 89, 11, 0, page, true, true);
    if (bar > 0) rectangle_page(137, line, bar, 9, colour, page);
  }
  const int colour = uicolor(state.menu_hero == s ? UI_SELECTED + parity : UI_CAPTION);
  // Right-aligned, so that names of any length end at x 128, just before the HP box.
  text_draw_edged(who.name, 128 - text_width(who.name), line, colour, page);
  text_draw_edged(std::to_string(who.stat_cur[STAT_HP]) + "/" + std::to_string(who.stat_max[STAT_HP]), 136, line,
                  colour, page);
  // Markers fill up from the right without gaps: poison and mute alone stand at 217 and 209.
  int x = 217;
  if (below_max(who, POISON_STAT)) {
    status_marker(gen[GEN_STATUS_MARK_1], x, line, colour, page);
    x -= 8;
  }
  if (below_max(who, STUN_STAT)) {
    status_marker(gen[GEN_STATUS_MARK_2], x, line, colour, page);
    x -= 8;
  }
  if (below_max(who, MUTE_STAT)) status_marker(gen[GEN_STATUS_MARK_3], x, line, colour, page);
}

void draw_caption(BattleState& state, int page) {
  if (state.caption_ticks <= 0) return;
  // The delay uses up display time as well: with 10 ticks and a delay of 3, the caption stays
  // hidden for three calls and shows for seven.
  --state.caption_ticks;
  if (state.caption_delay > 0) {
    --state.caption_delay;
    return;
  }
  centerbox(160, 186, 310, 16, 1, page);
  text_draw_edged(state.caption, 160 - text_width(state.caption) / 2, 181, uicolor(UI_TEXT), page);
}

void draw_commands(const BattleState& state, const Combatant& hero, const HeroMenus& menus, int parity, int page) {
  const int n = std::clamp(hero.menu_last, 0, BATTLE_MENU_ENTRIES - 1);
  // Centre and height grow together so the top edge stays at 5: one entry gives 13 - 8, four give
  // 25 - 20.
  centerbox(268, 13 + 4 * n, 88, 16 + 8 * n, 1, page);
  for (int j = 0; j <= n; ++j) {
    // Four bits per hero, so entry 1 of hero 2 is bit 9. A set bit here means disabled, the
    // reverse of the spell and item bits.
    const bool usable = !readbit(menus.disabled, 0, 4 * state.menu_hero + j);
    entry_text(hero.menu[j].caption, 228, 9 + 8 * j, usable, state.menu_cursor == j, parity, page);
  }
}

void draw_spell_list(const BattleRun& r, const BattleScreen& screen, const HeroMenus& menus, int page) {
  const BattleState& state = r.state;
  const int parity = r.tick_parity, cur = state.spell_cursor;
  // The cursor can also rest on the cancel entry, which has no description or cost to index.
  const bool on_spell = cur >= 0 && cur < BATTLE_SPELL_ENTRIES;
  centerbox(160, 53, 310, 95, 1, page);
  if (on_spell && !menus.spell_descriptions[cur].empty()) rectangle_page(5, 74, 311, 1, uicolor(19), page);
  rectangle_page(5, 87, 310, 1, uicolor(19), page);
  // Three columns filled row by row: entry 7 falls in column 1 and row 2, at x 120 and y 24.
  for (int i = 0; i < BATTLE_SPELL_ENTRIES; ++i)
    entry_text(menus.spell_names[i], 16 + 104 * (i % 3), 8 + 8 * (i / 3), readbit(menus.spell_usable, 0, i) != 0,
               cur == i, parity, page);
  entry_text(screen.cancel_caption, 9, 90, true, cur == BATTLE_SPELL_CANCEL, parity, page);
  if (!on_spell) return;
  const std::string& cost = menus.spell_costs[cur];
  text_draw(menus.spell_descriptions[cur], 9, 77, uicolor(15), page);
  text_draw(cost, 308 - text_width(cost), 90, uicolor(15), page);
}

void draw_item_list(const BattleRun& r, const HeroMenus& menus, int page) {
  const BattleState& state = r.state;
  const int last = std::clamp(last_inventory_slot(), 0, INVENTORY_SLOTS - 1);
  // The box grows by 8 for each row and stops at 78: a last slot of 20 gives 8 x 7 + 8 = 64.
  const int b = std::min(78, 8 * ((last + 1) / 3) + 8);
  edgeboxstyle(8, 4, 304, b, 0, page, false, false);
  if (list_scrollbar)
    list_scrollbar(state.item_cursor / 3, state.item_top / 3, last / 3, menus.item_page, 20, 8, 292, b - 10, page);
  // Held within the slots in use, so a scroll position past the last item still draws something.
  const int top = std::clamp(state.item_top, 0, last);
  for (int i = top; i <= std::min(top + ITEM_ROWS_DRAWN - 1, last); ++i)
    entry_text(inventory[i].text, 20 + 96 * (i % 3), 8 + 8 * ((i - top) / 3), readbit(r.usable_items, 0, i) != 0,
               state.item_cursor == i, r.tick_parity, page);
  edgeboxstyle(8, b + 4, 304, 16, 0, page, false, false);
  text_draw(state.item_info, 12, b + 8, uicolor(15), page);
}

void draw_target_pointers(const BattleState& state, std::span<const Combatant> c, int parity, int page) {
  const int colour = uicolor(UI_SELECTED + parity);
  const int n = std::min(static_cast<int>(c.size()), FIGHTER_SLOTS);
  for (int i = 0; i < n; ++i) {
    // Marks the chosen targets as well as the one under the cursor, so several can show at once.
    if (!state.selected[i] && state.target_cursor != i) continue;
    const Combatant& who = c[i];
    const int x = who.x + who.cursor_x, y = who.y + who.cursor_y;
    text_draw_edged(std::string(1, static_cast<char>(POINTER_CHAR)), x - 4, y - 6, colour, page);
    text_draw_edged(who.name, x - text_width(who.name) / 2, y - 16, colour, page);
  }
}

}  // namespace

void set_list_scrollbar_drawer(ListScrollbarDrawer drawer) { list_scrollbar = drawer; }

void draw_combatants(std::span<Combatant> c, int page) {
  const int n = std::min(static_cast<int>(c.size()), COMBATANT_SLOTS);
  int keys[COMBATANT_SLOTS] = {};
  int order[COMBATANT_SLOTS] = {};
  for (int i = 0; i < n; ++i) {
    keys[i] = c[i].y + c[i].h;
    order[i] = i;
  }
  // By bottom edge, equal edges in slot order; sorted in place, as this runs every tick.
  std::sort(order, order + n, [&keys](int a, int b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a < b; });
  for (int k = 0; k < n; ++k) {
    const Combatant& who = c[order[k]];
    // A fighter no longer present is still drawn while its death ticks run.
    if ((who.present != 1 && who.death_ticks <= 0) || !who.sprite) continue;
    // A frame number out of range falls back to the first frame.
    const Frame* image = who.frame >= 0 && who.frame < who.frame_count ? &who.sprite[who.frame] : who.sprite;
    Frame* made = nullptr;
    if (who.flipped) {
      // The flip works in place, so it is done on a copy to leave the sprite's own frame
      // unchanged. made holds whatever this loop has to release; image may merely point into the
      // sprite.
      made = frame_copy_new(image);
      if (made) frame_flip_h(made);
      image = made;
    }
    if (image && is_enemy_slot(order[k]) && who.death_ticks > 0 && who.runs_off == 0) {
      // The step is built before the flipped copy is released, because image may still point at
      // that copy.
      Frame* step = frame_dissolve_step(image, who.dissolve_ticks, who.dissolve_ticks - who.death_ticks,
                                        who.dissolve_type);
      if (made) frame_release(made);
      made = step;
      image = step;
    }
    // image is null when a copy or a dissolve step could not be made, and the fighter is then
    // skipped. Subtracting z lifts it on screen without changing its place in the draw order.
    if (image) frame_blit_page(image, who.palette ? &who.palette->col : nullptr, who.x, who.y - who.z, 1, true, page);
    if (made) frame_release(made);
  }
  const int ticks = gen[GEN_DAMAGE_DISPLAY_TICKS], rise_px = gen[GEN_DAMAGE_DISPLAY_RISE];
  for (int i = 0; i < std::min(n, FIGHTER_SLOTS); ++i) {
    DamageText& d = c[i].damage_text;
    if (d.ticks <= 0) continue;
    // The number climbs as its ticks run down: a rise of 20 over 10 ticks with 4 left puts it 2 x
    // 6 = 12 pixels up. A display time of 0 gives no rise, which avoids the division.
    const int rise = ticks == 0 ? 0 : round_even(static_cast<double>(rise_px) / ticks * (ticks - d.ticks));
    text_draw_edged(d.text, d.x - text_width(d.text) / 2, d.y - rise, d.colour, page);
    // The colour goes back to the default once the text has run out, so a special colour does not
    // carry over.
    if (--d.ticks == 0) d.colour = uicolor(UI_TEXT);
  }
}

void draw_battle_display(BattleRun& r, BattleScreen& screen, const HeroMenus& menus, int page) {
  // Once the victory sequence has begun nothing here is drawn, and the caption and bars stand
  // still.
  if (r.victory.state != 0) return;
  BattleState& state = r.state;
  std::span<Combatant> c = r.c;
  const int heroes = std::min(static_cast<int>(c.size()), ACTIVE_SLOTS);
  for (int s = 0; s < heroes; ++s)
    if (party_slots[s] > 0) draw_hero_lines(r, c[s], s, screen, page);
  draw_caption(state, page);
  const int h = state.menu_hero;
  // Everything below belongs to the hero choosing a command, so without a valid one drawing ends
  // here.
  if (!is_hero_slot(h) || h >= heroes) return;
  const int parity = r.tick_parity;
  draw_commands(state, c[h], menus, parity, page);
  // The marker over the choosing hero gives way to the target pointers once targeting starts.
  if (state.targeting == 0 && !option_set(HIDE_HERO_POINTER)) {
    const Combatant& who = c[h];
    text_draw_edged(std::string(1, static_cast<char>(POINTER_CHAR)), round_even(who.x + who.w / 2.0 - 4),
                    who.y - 5 + 2 * parity, uicolor(UI_SELECTED + parity), page);
  }
  if (state.menu_mode == 1) draw_spell_list(r, screen, menus, page);
  if (state.menu_mode == 2) draw_item_list(r, menus, page);
  // Drawn last so that the pointers lie on top of an open spell or item list.
  if (state.targeting > 0) draw_target_pointers(state, c, parity, page);
}
