/*
 * Runs a modal loop in which the player walks a list of offers and buys or hires the one under the
 * cursor. A frame takes input, flips the flash, handles keys, then draws and presents, so a key's
 * effect shows at once. The rules and list flags live in ShopBuy, filled by open_shop_buy; the
 * cursor, scroll position and pictures are kept around it. After a cursor move or a purchase
 * info_step has to run, since drawing relies on the panel and pictures it prepares. Once the pages
 * are open, both ways out pass through close_screen.
 */
#include "menus/shop_buy_screen.h"

#include <algorithm>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pal16.h"
#include "gfx/screen_fades.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "menus/modal_screen.h"
#include "menus/shop_buying.h"

namespace {

constexpr int BATTLE_SPRITE_KIND = 0, LIST_ROWS = 15;
// Sixteen steps of the battle picture's animation. The step moves on every second frame, so one
// round takes 32 frames.
constexpr int WALK_FRAMES[16] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 3, 3, 0};

struct BuyScreen {
  ShopBuy b;
  int cursor = 0, top = 0, tog = 0, walk = 0;
  SpriteWithPalette party[ACTIVE_SLOTS], hero;
  std::vector<int> item = std::vector<int>(ITEM_WORDS, 0);  // the cursor item's record
  ModalPages pages;
};

int flash(int tog) { return uicolors[UI_SELECTED + tog]; }

void draw_sprite(const SpriteWithPalette& s, int frame, int x, int y, int page) {
  if (!s.sprite || frame >= s.sprite->arraylen) return;
  frame_blit_page(frame_element(s.sprite, frame), s.pal ? &s.pal->col : nullptr, x, y, 1, true, page);
}

void info_step(BuyScreen& k) {
  buy_info(k.b, k.cursor);
  // buy_info has just reset hero_picture to -1 or set a new one, so the old picture goes before a
  // possible load into the same place.
  unload_sprite_with_palette(k.hero);
  if (k.b.info.hero_picture >= 0)
    load_sprite_with_palette(k.hero, BATTLE_SPRITE_KIND, k.b.info.hero_picture, k.b.info.hero_palette);
  // The item record is refreshed for equippable items only; otherwise it still holds an earlier
  // item, which is why draw_info returns before can_equip when show_party is false.
  if (k.b.info.show_party) loaditemdata(k.item, k.b.things[SHOP_THING_WORDS * k.cursor + ShopThing::thing_id]);
}

bool can_equip(const BuyScreen& k, int slot) {
  const int hero = party_slots[slot] - 1;
  // The equip bits are packed 16 to a word: hero 20 is bit 4 of the second word. An empty party
  // slot gives hero -1 and fails the first test.
  return hero >= 0 && hero < 64 && (k.item[ITEM_EQUIP_BITS + hero / 16] >> (hero % 16) & 1);
}

void draw_info(BuyScreen& k, int page) {
  const ShopBuy& b = k.b;
  int y = 30;
  auto line = [&](const std::string& s, int ui) {
    if (s.empty()) return;
    text_draw_edged(s, center_text_x(s, 240), y, uicolors[ui], page);
    y += 10;
  };
  line(b.names[k.cursor], UI_CAPTION);
  line(b.info.desc1, UI_DISABLED);
  line(b.info.desc2, UI_DISABLED);
  line(b.info.equip, UI_CAPTION);
  const int stock = shop_stock[b.shop][k.cursor];
  // Stock is kept one higher than the count: 4 shows as 3, 1 means sold out, and lower values show
  // no count.
  if (stock > 1) line(std::to_string(stock - 1) + " " + b.texts.in_stock + " ", UI_CAPTION);
  if (b.info.hero_picture >= 0) {
    centerbox(240, 130, 36, 44, 4, page);
    draw_sprite(k.hero, WALK_FRAMES[k.walk], 224, 110, page);
  }
  if (!b.info.show_party) return;
  for (int i = 0; i < ACTIVE_SLOTS; ++i) {
    const int x = 170 + 36 * i, yy = 130;
    const bool fits = can_equip(k, i);
    edgeboxstyle(x - 1, yy - 2, 34, 44, fits ? 3 : 0, page, false, true);
    if (party_slots[i] > 0) draw_sprite(k.party[i], fits ? WALK_FRAMES[k.walk] : 0, x, yy, page);
  }
}

void draw_list(BuyScreen& k, int page) {
  const ShopBuy& b = k.b;
  int row = 0, last_drawn = -1;
  for (int t = k.top; t <= b.def.last_thing && row < LIST_ROWS; ++t) {
    if (b.hidden[t]) continue;
    int colour = uicolors[UI_CAPTION];
    // Under the cursor a blocked thing still flashes, but between the caption colour and the one
    // after it instead of the selected pair.
    if (t == k.cursor) colour = b.blocked[t] ? uicolors[UI_CAPTION + k.tog] : flash(k.tog);
    else if (b.blocked[t]) colour = uicolors[UI_DISABLED];
    text_draw_edged(b.names[t], 10, 15 + 10 * row, colour, page);
    last_drawn = t;
    ++row;
  }
  if (row == LIST_ROWS && k.cursor > last_drawn) {  // scroll one row a frame toward the cursor
    // Hidden things are stepped over: with top 0 and thing 1 hidden, the new top is 2. It takes
    // effect in the next frame, as the rows are already drawn.
    int t = k.top + 1;
    while (t < k.cursor && b.hidden[t]) ++t;
    k.top = t;
  }
}

void draw_screen(BuyScreen& k) {
  const int page = k.pages.screen;
  const ShopBuy& b = k.b;
  centerbox(80, 94, 150, 168, 1, page);
  centerbox(240, 94, 150, 168, 1, page);
  const std::string money = std::to_string(gold) + " " + read_global_string(32, "Money", 10);
  centerbox(240, 19, 8 * static_cast<int>(money.size()) + 8, 14, 4, page);
  text_draw_edged(money, center_text_x(money, 240), 14, uicolors[UI_TEXT], page);
  draw_info(k, page);
  draw_list(k, page);
  if (!b.info.price.empty()) {
    const bool two = !b.info.price2.empty();
    centerbox(160, 187, 8 * static_cast<int>(b.info.price.size()) + 8, two ? 24 : 14, 1, page);
    text_draw_edged(b.info.price, center_text_x(b.info.price, 160), two ? 177 : 182, uicolors[UI_TEXT], page);
    if (two) text_draw_edged(b.info.price2, center_text_x(b.info.price2, 160), 187, uicolors[UI_TEXT], page);
  }
  ShopAlert& a = k.b.alert;
  if (a.ticks > 0) {
    --a.ticks;
    centerbox(160, 178, 8 * static_cast<int>(a.text.size()) + 8, 14, a.style, page);
    text_draw_edged(a.text, center_text_x(a.text, 160), 173, flash(k.tog), page);
  }
}

int first_listed(const ShopBuy& b, int from) {
  for (int t = from; t <= b.def.last_thing; ++t)
    if (!b.hidden[t]) return t;
  return -1;
}

int listed_above(const ShopBuy& b, int t) {
  for (int u = t - 1; u >= 0; --u)
    if (!b.hidden[u]) return u;
  return -1;
}

int listed_below(const ShopBuy& b, int t) { return first_listed(b, t + 1); }

// One frame's keys; false when the screen ends.
bool buy_keys(BuyScreen& k) {
  ShopBuy& b = k.b;
  if (control_pressed(CTL_UP)) {
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    const int u = listed_above(b, k.cursor);
    k.cursor = u >= 0 ? u : first_listed(b, 0);
    k.top = std::min(k.top, k.cursor);
    info_step(k);
  }
  if (control_pressed(CTL_DOWN)) {
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    const int d = listed_below(b, k.cursor);
    if (d >= 0) k.cursor = d;
    info_step(k);
  }
  if (control_pressed(CTL_CANCEL)) return false;
  if (control_pressed(CTL_USE)) {
    buy_thing(b, k.cursor);
    // A purchase can change money, stock, room and tags, so the flags are worked out anew before
    // the cursor is checked against them.
    refresh_buy_list(b);
    if (b.listed == 0) return false;
    // The thing may just have sold out. The list isn't empty here, so one of the two searches
    // finds a place for the cursor.
    if (b.hidden[k.cursor]) {
      const int u = listed_above(b, k.cursor);
      k.cursor = u >= 0 ? u : first_listed(b, 0);
    }
    k.top = std::min(k.top, k.cursor);
    info_step(k);
  }
  return true;
}

void close_screen(BuyScreen& k) {
  for (SpriteWithPalette& s : k.party) unload_sprite_with_palette(s);
  unload_sprite_with_palette(k.hero);
  close_modal_pages(k.pages);
  forget_modal_keys();
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  reload_party_sprites();
}

}  // namespace

void shop_buy_screen(int shop, int mode, const ShopDef& def) {
  BuyScreen k;
  if (!open_modal_pages(k.pages)) return;
  // Loaded once: only the item panel shows the party, and no one joins in that mode.
  for (int i = 0; i < ACTIVE_SLOTS; ++i)
    if (party_slots[i] > 0)
      load_sprite_with_palette(k.party[i], BATTLE_SPRITE_KIND, hero_stats[i][STAT_CUR][STAT_SPRITE],
                               hero_stats[i][STAT_CUR][STAT_PALETTE]);
  open_shop_buy(k.b, shop, mode, def);
  if (k.b.listed == 0) {
    close_screen(k);
    return;
  }
  k.cursor = first_listed(k.b, 0);
  info_step(k);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  for (;;) {
    modal_frame_input();
    k.tog ^= 1;
    if (k.tog) k.walk = (k.walk + 1) % 16;
    if (!buy_keys(k)) break;
    draw_screen(k);
    present_modal_frame(k.pages);
    dowait();
  }
  close_screen(k);
}
