// Advancing and closing text boxes: the effects in their fixed order (the
// battle, shop and inn are their stand-ins, which record what was asked), the
// hero effects, the talking NPC turning back, and clearing without effects.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/battle.h"
#include "data/binsize.h"
#include "data/bitset.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/textbox.h"
#include "data/uicolors.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/tick.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/screen_fades.h"
#include "gfx/sprite_cache.h"
#include "menus/menu_services.h"
#include "slices/slice.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/world/map_fixture.h"
#include "tests/support/data/party_fixture.h"
#include "game/world/money.h"

namespace {

constexpr int HEROES = 5;
int have_tag(int hero) { return 20 + hero; }  // hero h's have-hero tag

// Two 10 by 10 maps of battle zone 3; door 0 of map 0 (tile 2, 3) leads to
// door 0 of map 1 (tile 4, 4). Heroes 0 to 4 with their have-hero tags; hero 0
// leads at 100, 100.
class TextboxAdvance : public MapTest {
 protected:
  TextboxAdvance() {
    set_fade_sleep([](int) {});
    for (int& g : gen) g = 0;
    gen[GEN_FORMAT_VERSION] = 10;
    gen[GEN_LAST_MAP] = 1;
    gen[GEN_LAST_TEXTBOX] = 20;
    gen[GEN_LAST_FORMATION] = 10;  // the box loader holds formations, items and shops to these
    gen[GEN_LAST_ITEM] = 10;
    gen[GEN_LAST_SHOP] = 5;
    write_map_records({std::vector<int>(32, 0), std::vector<int>(32, 0)});
    setbinsize(BINSIZE_SAY, 412);
    write_map_tiles(0, 10, 10, 1);
    write_map_tiles(1, 10, 10, 1);
    std::vector<int> dox(600, 0);
    auto door = [&](int map, int x, int y) {
      dox[static_cast<size_t>(300 * map)] = x;
      dox[static_cast<size_t>(300 * map + 100)] = y + 1;
      dox[static_cast<size_t>(300 * map + 200)] = 1;
    };
    door(0, 2, 3);
    door(1, 4, 4);
    write_words_file(prefix + ".dox", dox);
    std::vector<int> links(1000, 0);
    for (int i = 0; i < 200; ++i) links[static_cast<size_t>(i)] = -1;
    links[0] = 0;    // from door 0
    links[200] = 0;  // to door 0
    links[400] = 1;  // of map 1
    write_file(map_lump_name(0, "d"), bsave_words(links));
    std::vector<int> heroes;
    for (int h = 0; h < HEROES; ++h) {
      HeroWords w = HeroWords().name(std::string(1, static_cast<char>('A' + h))).level(1).stat(0, 10, 500);
      w.tags(have_tag(h), 0, 0, 0);
      heroes.insert(heroes.end(), w.w.begin(), w.w.end());
    }
    write_words_file(prefix + ".dt0", heroes);
    gen[GEN_LAST_HERO] = HEROES - 1;
    DefaultUIColors(uicolors);
    SetupSliceModule();
    SetupGameSlices();
    sprite_cache_init();
    pal16_cache_init();
    current_map = CurrentMap{};
    enter_map(0, 0);
    load_tag_caches();
    add_hero(1, 0, -1);
    for (int i = 0; i < 16; ++i) {
      caterpillar_x[i] = caterpillar_y[i] = 100;
      caterpillar_dir[i] = 2;
    }
  }
  ~TextboxAdvance() override {
    set_fade_sleep(nullptr);
    clear_textbox();
    DestroyGameSlices(0);
    sprite_empty_cache();
    sprite_cache_shutdown();
    current_map = CurrentMap{};
    for (int& c : control_state) c = 0;
  }
  static TextBox blank() {
    TextBox b;
    ClearTextBox(b);
    return b;
  }
  // Shows box n as the use key finds it: all its lines out.
  static void show(int n) {
    show_textbox(n);
    textbox_state.fully_shown = -1;
  }
  static int hp(int slot) { return hero_stats[slot][STAT_CUR][STAT_HP]; }
  // NPC 0, facing left below the leader, talks with box n and turns back after.
  static void talking_npc(int n) {
    npc_defs[0] = NPCType{};
    npc_defs[0].text_box = n;
    npc_defs[0].facing = 1;
    npc_instances[0] = NPCInstance{};
    npc_instances[0].x = 100;
    npc_instances[0].y = 120;
    npc_instances[0].id = 1;
    npc_instances[0].dir = 3;
  }
};

// Each step's condition is a tag that only an earlier step can set: the choice
// (step 2) sets tag 30, and hero 1 joining (step 9) sets its have-hero tag,
// which the money, battle, item and shop steps find still clear and the door
// and next-box steps find set.
TEST_F(TextboxAdvance, EffectsComeInTheirFixedOrder) {
  TextBox b = blank();
  b.ChoicesEnabled = -1;
  b.ChoiceText[0] = "Yes";
  b.ChoiceText[1] = "No";
  b.ChoiceTag[0] = 30;
  const int joined = have_tag(1);
  b.MoneyCond = joined, b.Money = 100;
  b.BattleCond = joined, b.BattleFormation = 3;
  b.ItemCond = joined, b.Item = 5;
  b.ShopCond = joined, b.Shop = 0;
  b.HeroCond = 30, b.HeroAdd = 2;
  b.DoorCond = joined, b.Door = 0;
  b.AfterCond = joined, b.AfterBox = 2;
  SaveTextBox(b, 1);
  hero_stats[0][STAT_CUR][STAT_HP] = 1;
  show(1);
  advance_textbox();
  EXPECT_TRUE(tag_is_set(30));
  EXPECT_EQ(party_slots[1], 2);
  EXPECT_TRUE(tag_is_set(joined));
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(last_formation, -1);
  EXPECT_EQ(count_item(5), 0);
  EXPECT_EQ(hp(0), 1) << "no free heal";
  EXPECT_EQ(current_map.map, 1) << "the door was used";
  EXPECT_EQ(textbox_state.box_id, 2);
  EXPECT_EQ(textbox_state.shown, -1);
}

// A battle first, then the item; the door that leads nowhere counts a step of
// the zone only when no fade is pending, and the battle left one; then the next box.
TEST_F(TextboxAdvance, TheBattleComesBeforeTheDoorsZoneStepAndTheNextBox) {
  current_map.zone_rate_table[2] = 500;
  TextBox b = blank();
  b.BattleCond = -1, b.BattleFormation = 4;
  b.ItemCond = -1, b.Item = 5;
  b.DoorCond = -1, b.Door = 50;
  b.AfterCond = -1, b.AfterBox = 4;
  SaveTextBox(b, 3);
  show(3);
  advance_textbox();
  EXPECT_EQ(last_formation, 4);
  EXPECT_EQ(fade_in_pending, 1);
  EXPECT_GE(current_map.battle_counter, 40);
  EXPECT_LE(current_map.battle_counter, 159);
  EXPECT_EQ(count_item(5), 1);
  EXPECT_EQ(textbox_state.box_id, 4);

  b = blank();
  b.DoorCond = -1, b.Door = 50;
  b.ItemCond = -1, b.Item = -5;
  SaveTextBox(b, 5);
  fade_in_pending = 0;
  current_map.battle_counter = 100;
  show(5);
  advance_textbox();
  EXPECT_EQ(current_map.battle_counter, 0) << "zone 3's rate off the counter";
  EXPECT_EQ(count_item(5), 0);
  EXPECT_EQ(textbox_state.shown, 0);
}

TEST_F(TextboxAdvance, MoneyStaysWithinItsBounds) {
  struct Case {
    int gold, money, want;
  } cases[] = {{200, -500, 0}, {1999999900, 500, 2000000000}, {10, 5, 15}, {2000000000, 32767, 2000000000}};
  for (const Case& c : cases) {
    TextBox b = blank();
    b.MoneyCond = -1;
    b.Money = c.money;
    SaveTextBox(b, 6);
    gold = c.gold;
    show(6);
    advance_textbox();
    EXPECT_EQ(gold, c.want) << c.gold << " + " << c.money;
  }
}

TEST_F(TextboxAdvance, ShopZeroHealsAndAnInnOnlyWhenPaid) {
  struct Case {
    int shop, gold;
    std::vector<int> keys;  // the inn's keys, each in a frame of its own
    bool heals;
    int gold_after;
  } cases[] = {{0, 0, {}, true, 0},
               {-5, 10, {SC_SPACE}, true, 5},
               {-5, 10, {SC_ESC}, false, 10},
               {-5, 4, {SC_SPACE, SC_ESC}, false, 4},  // too little money: the inn stays open
               {2, 0, {}, false, 0}};                   // a shop does not heal
  for (const Case& c : cases) {
    TextBox b = blank();
    b.ShopCond = -1;
    b.Shop = c.shop;
    SaveTextBox(b, 7);
    hero_stats[0][STAT_CUR][STAT_HP] = 1;
    gold = c.gold;
    default_controls();  // the inn's keys
    show(7);
    test_backend.key_polls.push_back({});
    for (int k : c.keys) {
      test_backend_press(k);
      test_backend.key_polls.push_back({});
    }
    advance_textbox();
    EXPECT_EQ(hp(0), c.heals ? hero_stats[0][STAT_MAX][STAT_HP] : 1) << "shop " << c.shop;
    EXPECT_EQ(gold, c.gold_after) << "shop " << c.shop;
    test_backend.key_polls.clear();
  }
}

TEST_F(TextboxAdvance, MusicIsRestoredByTheMapOrToTheSongBeforeTheBox) {
  struct Case {
    int map_music, saved, want;
  } cases[] = {{3, 7, 2}, {0, 7, -1}, {-1, 7, 7}, {-1, -1, -1}};
  for (const Case& c : cases) {
    TextBox b = blank();
    b.RestoreMusic = -1;
    SaveTextBox(b, 8);
    gmap[GMAP_MUSIC] = c.map_music;
    current_song = 9;
    show(8);
    textbox_state.saved_song = c.saved;
    advance_textbox();
    EXPECT_EQ(current_song, c.want) << c.map_music << " " << c.saved;
  }
}

// Hero ids + 1 by party slot, before and after the box's hero effects.
TEST_F(TextboxAdvance, HeroEffects) {
  using Party = std::map<int, int>;
  struct Case {
    const char* name;
    Party before;
    int add, swap;
    Party after;
  };
  const Case cases[] = {
      {"joins the first empty slot", {{0, 1}, {2, 3}}, 2, 0, {{0, 1}, {1, 2}, {2, 3}}},
      {"the last hero never leaves", {{0, 3}}, -3, 0, {{0, 3}}},
      {"leaves", {{0, 1}, {1, 2}}, -1, 0, {{1, 2}}},
      {"leaving empties the active party: the reserve fills it", {{0, 1}, {5, 2}}, -1, 0, {{0, 2}}},
      {"a hero not in the party", {{0, 1}, {1, 2}}, -4, 0, {{0, 1}, {1, 2}}},
      {"swapped in from the reserve", {{0, 1}, {1, 2}, {10, 4}}, 0, 4, {{0, 1}, {1, 2}, {2, 4}}},
      {"no free active slot", {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {10, 4}}, 0, 4,
       {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {10, 4}}},
      {"swapped out to the last free reserve slot", {{0, 1}, {1, 2}}, 0, -1, {{40, 1}, {1, 2}}},
      {"the only active hero swapped out comes back", {{0, 1}, {40, 2}}, 0, -1, {{0, 1}, {40, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party_reset();
    for (auto [slot, hero] : c.before) party_slots[slot] = hero;
    TextBox b = blank();
    b.HeroAdd = c.add;
    b.HeroSwap = c.swap;
    textbox_hero_effects(b);
    Party got;
    for (int s = 0; s < PARTY_SLOTS; ++s)
      if (party_slots[s]) got[s] = party_slots[s];
    EXPECT_EQ(got, c.after);
  }
  party_reset();
  party_slots[0] = 1;
  party_slots[7] = 2;
  TextBox b = blank();
  b.HeroLock = -2;
  textbox_hero_effects(b);
  EXPECT_EQ(readbit(hero_locks, 0, 7), 1);
  b.HeroLock = 2;
  textbox_hero_effects(b);
  EXPECT_EQ(readbit(hero_locks, 0, 7), 0);
  b.HeroLock = -3;  // not in the party
  textbox_hero_effects(b);
  EXPECT_EQ(hero_locks[0], 0);
}

// The NPC that started a chain turns back only when its last box closes, and
// the key that closed it does not act again in the tick.
TEST_F(TextboxAdvance, TheTalkingNpcTurnsBackWhenTheChainEnds) {
  TextBox first = blank();
  first.AfterCond = -1;
  first.AfterBox = 10;
  SaveTextBox(first, 9);
  SaveTextBox(blank(), 10);
  talking_npc(9);
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(npc_instances[0].dir, 0);
  ASSERT_EQ(textbox_state.box_id, 9);
  textbox_state.fully_shown = -1;
  advance_textbox();
  EXPECT_EQ(textbox_state.box_id, 10);
  EXPECT_EQ(used_npc, 0);
  EXPECT_EQ(npc_instances[0].dir, 0) << "not yet";

  control_state[CTL_USE] = 3;
  textbox_state.fully_shown = -1;
  advance_textbox();
  EXPECT_EQ(npc_instances[0].dir, 3);
  EXPECT_EQ(used_npc, -1);
  EXPECT_EQ(textbox_state.shown, 0);
  EXPECT_EQ(textbox_state.box_id, -1);
  EXPECT_EQ(textbox_state.box_slice, nullptr);
  EXPECT_EQ(GameSlices.TextboxLayer->FirstChild, nullptr) << "the box is off the screen";
  EXPECT_EQ(control_state[CTL_USE], 0);
}

// A next box that an instead condition turns into nothing (a loop back, or a
// script) leaves the box to close as a last box does: off the screen, the NPC
// turned back, and no effect of the boxes in the chain to come at a later press.
TEST_F(TextboxAdvance, ANextBoxThatShowsNothingClosesTheBox) {
  struct Case {
    const char* what;
    int instead_of_next;  // the next box's instead box
  } cases[] = {{"a loop back", 3}, {"a script", -7}};
  for (const Case& c : cases) {
    TextBox first = blank();
    first.MoneyCond = -1;
    first.Money = 100;
    first.AfterCond = -1;
    first.AfterBox = 2;
    SaveTextBox(first, 1);
    TextBox next = blank();
    next.InsteadCond = -1;
    next.InsteadBox = c.instead_of_next;
    next.MoneyCond = -1;
    next.Money = 1000;
    SaveTextBox(next, 2);
    TextBox back = next;
    back.InsteadBox = 2;
    SaveTextBox(back, 3);
    talking_npc(1);
    gold = 0;
    use_npc(USE_BY_KEY, 0, 0);
    ASSERT_EQ(textbox_state.box_id, 1) << c.what;
    textbox_state.fully_shown = -1;
    advance_textbox();
    EXPECT_EQ(gold, 100) << c.what;
    EXPECT_EQ(textbox_state.shown, 0) << c.what;
    EXPECT_EQ(textbox_state.box_id, -1) << c.what;
    EXPECT_EQ(textbox_state.box.Money, 0) << c.what << ": the record is cleared, not the next box's";
    EXPECT_EQ(GameSlices.TextboxLayer->FirstChild, nullptr) << c.what;
    EXPECT_EQ(npc_instances[0].dir, 3) << c.what << ": turned back";
    EXPECT_EQ(used_npc, -1) << c.what;
  }
}

TEST_F(TextboxAdvance, ClearingTakesTheBoxOffTheScreen) {
  SaveTextBox(blank(), 11);
  used_npc = 4;
  show(11);
  ASSERT_NE(GameSlices.TextboxLayer->FirstChild, nullptr);
  clear_textbox();
  EXPECT_EQ(GameSlices.TextboxLayer->FirstChild, nullptr);
  EXPECT_EQ(textbox_state.box_slice, nullptr);
  EXPECT_EQ(textbox_state.shown, 0);
  EXPECT_EQ(used_npc, -1);
}

}  // namespace
