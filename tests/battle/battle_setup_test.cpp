// Formations from their bytes, and a battle set up from one: the heroes in
// their places with their commands, the enemies, the ready meters and the
// first outcome check.
#include "battle/battle_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/formation.h"
#include "data/heroes.h"
#include "gfx/audio/audio.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"

namespace {

// One 80-byte record: enemy + 1, x, y of each entry given, then words 32 and 33.
std::vector<uint8_t> formation_bytes(const std::vector<std::vector<int>>& entries, int backdrop = 0, int song = 0) {
  // The record is 40 words of 16 bits, low byte first. Everything not given stays 0, and an entry
  // whose first word is 0 is empty.
  std::vector<uint8_t> b(FORMATION_BYTES, 0);
  auto put = [&](int word, int v) {
    b[2 * word] = static_cast<uint8_t>(v & 0xFF);
    b[2 * word + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  // Entries are 4 words apart though at most three values are normally given, so the fourth word
  // stays 0.
  for (size_t k = 0; k < entries.size(); ++k)
    for (size_t i = 0; i < entries[k].size(); ++i) put(static_cast<int>(4 * k + i), entries[k][i]);
  put(32, backdrop);
  put(33, song);
  return b;
}

class Formations : public EnemyTest {
 protected:
  // Records are written back to back without a header, so a formation's number is its place in the
  // file.
  void write_formations(const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    write_file(temp_folder + "for.tmp", all);
  }
};

TEST_F(Formations, ReadFromTheirBytes) {
  // Record 1: enemy 3 (+ 1) at x 300 and y -8, word 3 9, backdrop 2, song 5 (+ 1).
  std::vector<uint8_t> one(FORMATION_BYTES, 0);
  // Low byte first, 2C 01 is 0x012C = 300, and F8 FF is 0xFFF8, which is -8 only if the word is
  // read as signed.
  const uint8_t head[8] = {0x04, 0x00, 0x2C, 0x01, 0xF8, 0xFF, 0x09, 0x00};
  std::copy_n(head, 8, one.begin());
  // Bytes 64 and 66 are the low bytes of words 32 and 33.
  one[64] = 2;
  one[66] = 6;
  write_formations({formation_bytes({}), one});
  int f[FORMATION_INTS];
  // Filled with 7 beforehand so that any element the loader leaves alone is noticed.
  std::fill_n(f, FORMATION_INTS, 7);
  load_formation(1, f);
  EXPECT_EQ(f[0], 4);
  EXPECT_EQ(f[1], 300);
  EXPECT_EQ(f[2], -8);
  EXPECT_EQ(f[3], 9) << "read, though the battle does not use it";
  EXPECT_EQ(f[FORMATION_BACKDROP], 2);
  EXPECT_EQ(f[FORMATION_SONG], 6);
  EXPECT_EQ(f[40], 0) << "the spare";
  // The array still holds record 1, so the zeros have to be written by this call.
  load_formation(2, f);
  for (int w : f) EXPECT_EQ(w, 0) << "a record past the end is empty";
  LogCapture log;
  std::fill_n(f, FORMATION_INTS, 7);
  load_formation(-1, f);
  EXPECT_EQ(f[0], 0);
  EXPECT_TRUE(log.contains("load_formation: bad formation -1"));
}

// Hero 0 (party slot 0): commands Slash, spell list 1 (empty, hidden by bit
// 26), Item; HP 12/40. Enemies 0 and 1 with 10 and 0 HP.
class Setup : public Formations {
 protected:
  HeroDef defs[4];
  int ready_meter[FIGHTER_SLOTS] = {};
  int hp_bar[4] = {};
  VictoryState victory;

  void SetUp() override {
    Formations::SetUp();
    HeroDef ann;
    ann.Name = "Ann";
    // The bits are kept in 16-bit words: 26 is 16 + 10, hence bit 10 of word 1.
    ann.Bits[1] = 1 << 10;  // bit 26: hide spell lists without spells
    ann.ListNames[1] = "Magic";
    saveherodata(ann, 0);
    gen[GEN_LAST_HERO] = 0;
    // A party slot holds the hero number plus one, and 0 leaves it empty.
    party_slots[0] = 1;
    hero_names[0] = "Ann";
    // A positive code is an attack number plus one, -2 stands for spell list 1, -10 for the items,
    // and 0 for an unused row.
    const int menu[6] = {1, -2, -10, 0, 0, 0};
    std::copy_n(menu, 6, battle_menus[0]);
    // Each stat gets a value of its own, so one copied to the wrong place is noticed: stat 2 must
    // arrive as 12.
    for (int k = 0; k < 12; ++k) hero_stats[0][STAT_CUR][k] = hero_stats[0][STAT_MAX][k] = 10 + k;
    hero_stats[0][STAT_CUR][STAT_HP] = 12;
    hero_stats[0][STAT_MAX][STAT_HP] = 40;
    hero_stats[0][STAT_MAX][STAT_LEVEL] = 3;
    // Left over from an earlier battle, like the level count above; setup has to clear both.
    learnt_spells[5] = 1;
    // The name is stored as a length in word 24 and then one character per word from word 26.
    write_attacks({{{24, 5}, {26, 'S'}, {27, 'l'}, {28, 'a'}, {29, 's'}, {30, 'h'}}});
    write_enemies({EnemyRecord().name("Imp").hp(10), EnemyRecord().name("Ghost").hp(0)});
    reset_battle_state(state);
    reset_rewards(rewards);
  }
  // Draws: the ready meters, one per slot 0-11, and two drop rolls per enemy dead at the start.
  void setup(int n, int dead_enemies = 0) {
    // ScriptedDraws fails when too many or too few numbers are drawn, so this also pins how many
    // random draws setup makes. A change to that number needs a change here.
    ScriptedDraws draws(std::vector<double>(FIGHTER_SLOTS + 2 * dead_enemies, 0.5));
    setup_battle(n, state, f.c, rewards, victory, defs, words, formation, ready_meter, hp_bar);
  }
};

TEST_F(Setup, TheHeroInItsPlaceWithItsCommandsAndStats) {
  write_formations({formation_bytes({{1, 30, 60}})});
  setup(0);
  const Combatant& ann = f.c[0];
  EXPECT_EQ(ann.present, 1);
  EXPECT_EQ(ann.x, 240);
  EXPECT_EQ(ann.home_y, 82);
  EXPECT_EQ(ann.w, 32);
  EXPECT_EQ(ann.cursor_x, 16);
  EXPECT_EQ(ann.death_sound, -1);
  EXPECT_EQ(ann.frame_count, 8);
  EXPECT_EQ(ann.name, "Ann");
  EXPECT_EQ(ann.stat_cur[2], 12);
  EXPECT_EQ(ann.stat_max[0], 40);
  EXPECT_EQ(ann.stat_cur[12], 0) << "the statuses are the battle's own";
  // The empty spell list is left out: attack, item; the item command is the last.
  EXPECT_EQ(ann.menu[0].code, 1);
  EXPECT_EQ(ann.menu[0].attack, 0);
  EXPECT_EQ(ann.menu[0].caption, "Slash     ");
  EXPECT_EQ(ann.menu[1].code, -10);
  EXPECT_EQ(ann.menu[1].list, -10);
  EXPECT_EQ(ann.menu[1].caption, "Item      ");
  // Rows after the last command still get a blank caption of full width and no attack.
  EXPECT_EQ(ann.menu[2].code, 0);
  EXPECT_EQ(ann.menu[2].caption, "          ");
  EXPECT_EQ(ann.menu[2].attack, -1);
  EXPECT_EQ(ann.menu_last, 1);
  EXPECT_EQ(learnt_spells[5], 0);
  EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_LEVEL], 0) << "no levels gained in this battle yet";
  EXPECT_EQ(hp_bar[0], 26) << "88 x 12 / 40 = 26.4";
  EXPECT_EQ(ann.frame, 0) << "12 of 40 is not weak";
  EXPECT_EQ(f.c[1].present, 0) << "an empty party slot";
  // Each meter starts at a random value below 500, and the scripted 0.5 gives 250.
  EXPECT_EQ(ready_meter[0], 250);
  EXPECT_EQ(ready_meter[11], 250);
  EXPECT_EQ(f.c[0].targets[12], -1);
  EXPECT_EQ(f.c[12].w, 50);
  EXPECT_EQ(f.c[24].w, 24);
  EXPECT_EQ(state.outcome, 0);
}

TEST_F(Setup, AWeakHeroKneelsADeadOneLies) {
  write_formations({formation_bytes({{1, 30, 60}})});
  hero_stats[0][STAT_CUR][STAT_HP] = 7;  // below 40 / 5
  // The same hero fills a second place, this time with 0 HP of a maximum of 0.
  party_slots[1] = 1;
  hero_stats[1][STAT_CUR][STAT_HP] = 0;
  hero_stats[1][STAT_MAX][STAT_HP] = 0;
  setup(0);
  EXPECT_EQ(f.c[0].frame, 6);
  EXPECT_EQ(f.c[0].death_ticks, 0);
  EXPECT_EQ(f.c[1].frame, 7);
  EXPECT_EQ(f.c[1].death_ticks, 1);
  EXPECT_EQ(hp_bar[1], 0) << "a maximum of 0 counts as 1";
}

TEST_F(Setup, TheEnemiesOfTheFormationAndAnInstantWinWithoutThem) {
  // One enemy for each of the slots 4 to 11.
  std::vector<std::vector<int>> eight;
  for (int k = 0; k < 8; ++k) eight.push_back({1, 10 * k, 20});
  // Entry k goes to slot 4 + k. An empty entry leaves its slot free and does not move the later
  // ones up, which is why the second row expects 01000000.
  write_formations({formation_bytes({}), formation_bytes({{0}, {1, 30, 60}}), formation_bytes(eight),
                    formation_bytes({{2, 30, 60}})});
  struct Case { int n, dead; const char* present; int outcome; } cases[] = {
      {0, 0, "00000000", 1},  // every entry empty: won at once
      {1, 0, "01000000", 0},
      {2, 0, "11111111", 0},
      {3, 1, "00000000", 1},  // its one enemy is dead from the start
      {9, 0, "00000000", 1},  // past the file's end
  };
  for (const Case& k : cases) {
    f = Fighters();
    // reset_battle_state leaves the outcome alone, so without a new state the win of the first row
    // would carry over into the next.
    state = BattleState();
    reset_battle_state(state);
    setup(k.n, k.dead);
    std::string present;
    for (int s = 4; s < 12; ++s) present += f.c[s].present ? '1' : '0';
    EXPECT_EQ(present, k.present) << k.n;
    EXPECT_EQ(state.outcome, k.outcome) << k.n;
  }
  EXPECT_EQ(rewards.gold + rewards.exp, 0);
}

TEST_F(Setup, AMissingFormationFileIsAnInstantWin) {
  setup(0);
  EXPECT_EQ(state.outcome, 1);
  EXPECT_EQ(f.c[0].present, 1) << "the heroes are there all the same";
}

TEST_F(Setup, TheFormationsSongPlaysAndNoneKeepsTheMusic) {
  // The song word is the song number plus one: 4 plays song 3, and 0 asks for no change.
  write_formations({formation_bytes({{1}}, 0, 0), formation_bytes({{1}}, 0, 4)});
  change_song(7);
  setup(0);
  EXPECT_EQ(current_song, 7);
  // Clears the fighters of the first battle before the second is set up on them.
  f = Fighters();
  setup(1);
  EXPECT_EQ(current_song, 3);
}

}  // namespace
