// The status screen's keys and drawing.
#include "menus/status_screen.h"

#include <algorithm>
#include <cstdlib>

#include "battle/hero_elements.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "menus/hero_naming.h"
#include "menus/hero_picker.h"
#include "menus/modal_screen.h"

namespace {

constexpr int SPRITE_KIND_PORTRAIT = 8;
constexpr int HERO_BIT_RENAME = 25;  // the hero may be renamed from this screen
constexpr int PAGES = 3, PAGE_STATS = 0, PAGE_ELEMENTS = 1, PAGE_RENAME = 2;
constexpr int LIST_KIND_MP = 0, LIST_KIND_LEVEL_MP = 1;

// Holds what was worked out once for the whole party, what belongs to the hero shown now, and the
// view position. When slot changes, refresh_hero must run to bring the second group into line.
struct StatusScreen {
  int slot = 0, page = PAGE_STATS, top = 0, tog = 0;
  // Taken for the active heroes when the screen opens.
  HeroElements elements[ACTIVE_SLOTS];
  bool rename[ACTIVE_SLOTS] = {};
  // The shown hero.
  int list_kinds[BATTLE_MENU_ENTRIES] = {};
  std::vector<std::string> lines;
  SpriteWithPalette portrait;
  bool has_portrait = false;
  ModalPages pages;
};

int ui(int entry) { return uicolors[entry]; }

// The hero's own bits and those of what it has equipped.
bool may_rename(int slot) {
  if (readbit(hero_bits[slot], 0, HERO_BIT_RENAME)) return true;
  int words[ITEM_WORDS] = {};
  for (int e = 0; e < EQUIP_SLOTS; ++e) {
    // Equipment is stored as item + 1, so 0 is an empty place and the item number needs 1 taken
    // off.
    if (hero_equipment[slot][e] <= 0) continue;
    loaditemdata(words, hero_equipment[slot][e] - 1);
    // An item's own bits start at word ITEM_BITS and use the same bit number as the hero's, so one
    // equipped item is enough.
    if (readbit(words, ITEM_BITS, HERO_BIT_RENAME)) return true;
  }
  return false;
}

void take_elements(StatusScreen& s) {
  for (int slot = 0; slot < ACTIVE_SLOTS; ++slot) {
    // An empty slot keeps its default elements and no renaming.
    if (party_slots[slot] == 0) continue;
    int row[HERO_BIT_WORDS];
    hero_equipment_bits(row, slot);  // bits 0-7 weak, 8-15 strong, 16-23 absorbed
    // The bits come in words of 16: weak is the low byte of word 0, strong its high byte, absorbed
    // the low byte of word 1. A word 0 of 0x0201 gives weak 1 and strong 2.
    s.elements[slot] = HeroElements{row[0] & 0xFF, (row[0] >> 8) & 0xFF, row[1] & 0xFF};
    s.rename[slot] = may_rename(slot);
  }
}

void refresh_hero(StatusScreen& s) {
  battle_command_list_kinds(s.slot, s.list_kinds);
  // Reads the elements table, so take_elements must have run before the first refresh.
  s.lines = elemental_lines(s.elements[s.slot]);
  HeroDef def;
  loadherodata(def, party_slots[s.slot] - 1);
  // The previous hero's portrait is released before the member is loaded again or left unused; at
  // opening this is still the empty one.
  unload_sprite_with_palette(s.portrait);
  // A negative sprite number means the hero has no portrait, and nothing is loaded.
  s.has_portrait = def.PortraitSprite >= 0;
  if (s.has_portrait) load_sprite_with_palette(s.portrait, SPRITE_KIND_PORTRAIT, def.PortraitSprite, def.PortraitPal);
}

// False when the screen is left.
bool status_keys(StatusScreen& s) {
  // Cancel comes first and ends the frame, so other keys pressed with it have no effect.
  if (control_pressed(CTL_CANCEL)) return false;
  if (control_pressed(CTL_USE)) {
    s.page = wrapstep(s.page, 0, PAGES - 1, 1);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT)) {
    // Left wins when both are pressed. The hero data is rebuilt afterwards, even if the search
    // comes back to the same hero.
    s.slot = next_active_hero(s.slot, control_pressed(CTL_LEFT) ? -1 : 1);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    refresh_hero(s);
  }
  if (control_pressed(CTL_UP)) {
    s.top = std::max(s.top - 1, 0);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_DOWN)) {
    // Stops when the last line is at the bottom. The inner max keeps the limit at 0 when all lines
    // fit, where the difference would be negative.
    s.top = std::min(s.top + 1, std::max(0, static_cast<int>(s.lines.size()) - STATUS_LINES_SHOWN));
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  return true;
}

// Text centred on x, as the screen places it (not kept on the page).
void centred(const std::string& text, int x, int y, int colour, int page) {
  // Half of 8 pixels a character: a text of 6 characters centred on 236 starts at 212.
  text_draw_edged(text, x - 4 * static_cast<int>(text.size()), y, colour, page);
}

// Signs are dropped, so -5 and 20 show as "5/20".
std::string pair_text(int a, int b) { return std::to_string(std::abs(a)) + "/" + std::to_string(std::abs(b)); }

std::string level_mp_text(int slot, int from) {
  std::string t;
  // Joins four levels from the given one, with a slash before all but the first, as in "3/2/0/1".
  // Two calls, from 0 and from 4, cover eight levels.
  for (int k = from; k < from + 4; ++k) t += (k > from ? "/" : "") + std::to_string(std::abs(level_mp[slot][k]));
  return t;
}

void draw_stats_page(const StatusScreen& s, int page) {
  const int* cur = hero_stats[s.slot][STAT_CUR];
  const int* max = hero_stats[s.slot][STAT_MAX];
  const int text = ui(UI_TEXT);
  // Ten stats from index 2 on go in the left box; HP and MP have their own place on the right. Row
  // 0 is at y 62, row 9 at y 152.
  for (int r = 0; r < 10; ++r) {
    const int y = r * 10 + 62;
    text_draw_edged(stat_names[r + 2], 20, y, text, page);
    const std::string value = std::to_string(cur[r + 2]);
    // Right-aligned at 148, 8 pixels a character: a value of 3 digits starts at x 124.
    text_draw_edged(value, 148 - 8 * static_cast<int>(value.size()), y, text, page);
  }
  centred(stat_names[STAT_HP], 236, 65, text, page);
  centred(pair_text(cur[STAT_HP], max[STAT_HP]), 236, 75, text, page);
  // MP appears only if a battle command names a list of that kind, and likewise level MP. Two
  // lists of one kind draw the same text twice in the same place, and a kind of -1 draws nothing.
  for (int kind : s.list_kinds) {
    if (kind == LIST_KIND_MP) {
      centred(stat_names[STAT_MP], 236, 95, text, page);
      centred(pair_text(cur[STAT_MP], max[STAT_MP]), 236, 105, text, page);
    }
    if (kind == LIST_KIND_LEVEL_MP) {
      centred(read_global_string(160, "Level MP", 20), 236, 125, text, page);
      centred(level_mp_text(s.slot, 0), 236, 135, text, page);
      centred(level_mp_text(s.slot, 4), 236, 145, text, page);
    }
  }
  centred(std::to_string(gold) + " " + read_global_string(32, "Money", 10), 236, 167, ui(16), page);
}

void draw_status(const StatusScreen& s) {
  const int page = s.pages.screen, text = ui(UI_TEXT);
  centerbox_translucent(160, 100, 304, 184, 1, page);
  centerbox(160, 36, 292, 40, 4, page);
  // The stats page has two boxes side by side, the other pages one wide box.
  if (s.page == PAGE_STATS) {
    centerbox(84, 120, 140, 120, 4, page);
    centerbox(236, 120, 140, 120, 4, page);
  } else {
    centerbox(160, 120, 292, 120, 4, page);
  }
  // Both are tested: the hero may name a portrait whose sprite did not load. A missing palette is
  // passed on as null.
  if (s.has_portrait && s.portrait.sprite) {
    edgeboxstyle(262, 8, 50, 50, 3, page, false, false);
    frame_blit_page(s.portrait.sprite, s.portrait.pal ? &s.portrait.pal->col : nullptr, 262, 8, 1, true, page);
  }
  const int slot = s.slot;
  const std::string level = read_global_string(43, "Level", 10);
  centred(hero_names[slot], 142, 20, text, page);
  centred(level + " " + std::to_string(hero_stats[slot][STAT_CUR][STAT_LEVEL]), 142, 30, text, page);
  // Experience still to gain, the needed amount less what the hero has: 500 needed and 120 gained
  // shows 380. It is widened first so that the subtraction cannot overflow an int.
  const long long needed = static_cast<long long>(hero_exp[slot][1]) - hero_exp[slot][0];
  centred(std::to_string(needed) + " " + read_global_string(33, "Experience", 10) + " " +
              read_global_string(47, "for next", 10) + " " + level,
          142, 40, text, page);
  if (s.page == PAGE_STATS) draw_stats_page(s, page);
  if (s.page == PAGE_ELEMENTS)
    for (int r = 0; r < STATUS_LINES_SHOWN; ++r) {
      // Line n goes in row n - top; rows past the end of the list stay blank.
      const int n = s.top + r;
      if (n < static_cast<int>(s.lines.size())) text_draw_edged(s.lines[static_cast<size_t>(n)], 20, r * 10 + 62, text, page);
    }
}

}  // namespace

void status_screen(int& slot) {
  // Returns without a sound or a change to the caller's slot when there is no hero to show.
  if (slot < 0 || slot >= ACTIVE_SLOTS || party_slots[slot] == 0) return;
  StatusScreen s;
  s.slot = slot;
  // Before refresh_hero, which builds the shown lines from these elements.
  take_elements(s);
  refresh_hero(s);
  if (!open_modal_pages(s.pages)) {
    // refresh_hero may already have loaded a portrait, so this early return has to release it as
    // well.
    unload_sprite_with_palette(s.portrait);
    return;
  }
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  for (;;) {
    modal_frame_input();
    s.tog ^= 1;
    // Leaving skips the drawing of this frame.
    if (!status_keys(s)) break;
    // The naming page is no page: it names the hero and goes back to the first.
    if (s.page == PAGE_RENAME && s.rename[s.slot]) {
      name_hero(s.slot);
      // Set before the drawing, so the stats page follows at once; if the page stayed, the next
      // frame would open the naming again.
      s.page = PAGE_STATS;
    }
    draw_status(s);
    present_modal_frame(s.pages);
    dowait();
  }
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  // Releases the portrait of the hero shown last; earlier ones were released by refresh_hero.
  unload_sprite_with_palette(s.portrait);
  close_modal_pages(s.pages);
  // Clears use and cancel, so that the press that closed this screen does not act in the menu
  // behind it.
  control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
  // Hands back the hero shown last, so the caller's selection follows the left and right keys used
  // here.
  slot = s.slot;
}
