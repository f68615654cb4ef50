// An action's script as the builder writes it: every pattern ends and hits
// each target once per repeat, the repeats, the instead chain, targets gone,
// the graphic's place, the caption, and the hand points read from the files.
#include "battle/action_anim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "battle/action_end.h"
#include "battle/anim_script.h"
#include "battle/battle_run.h"
#include "battle/ready_meters.h"
#include "data/attacks.h"
#include "data/binsize.h"
#include "data/general_data.h"
#include "data/wordstack.h"
#include "game/world/party.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"
#include "tests/support/data/scripted_draws.h"

namespace {

struct Instruction {
  int op;
  std::vector<int> args;
};

// Operands of each opcode the builder writes.
const std::map<int, int> OPERANDS = {{ANIM_END, 0},        {ANIM_MOVE_BY, 5},     {ANIM_PLACE, 4},      {ANIM_SHOW, 1},
                                     {ANIM_HIDE, 1},       {ANIM_FRAME, 2},       {ANIM_MOVE_TO, 5},    {ANIM_WAIT_MOTION, 0},
                                     {ANIM_HIT, 2},        {ANIM_SET_Z, 2},       {ANIM_PAUSE, 1},      {ANIM_BLINK, 1},
                                     {ANIM_MOVE_Z, 3},     {ANIM_SOUND, 1},       {ANIM_ALIGN_AXIS, 4}, {ANIM_CENTRE_ON, 4},
                                     {ANIM_ALIGN, 6},      {ANIM_MOVE_TICKS, 5},  {ANIM_FLIP, 2}};

class ActionAnim : public PackageFolderTest {
 protected:
  std::vector<int> words;

  void SetUp() override {
    PackageFolderTest::SetUp();
    setbinsize(0, curbinsize(0));
    words.assign(attack_array_size(), 0);
    gen[GEN_LAST_ATTACK] = 1;
    fighters();
  }
  void fighters() {
    battle_run_reset();
    party_slots[0] = 1;
    Combatant* c = battle_run.c;
    for (int s = 0; s < 7; ++s) {
      c[s].present = 1;
      c[s].x = s < 4 ? 240 : 20 + 40 * s;
      c[s].y = 60;
      c[s].w = s < 4 ? 32 : 34;
      c[s].h = s < 4 ? 40 : 34;
      c[s].stat_cur[STAT_HP] = c[s].stat_max[STAT_HP] = 10;
    }
  }
  void flag(int word, int bit) { words[word + bit / 16] |= 1 << (bit % 16); }
  // The action of slot a on the targets, attack 0 as the words say.
  std::vector<Instruction> build(int a, std::vector<int> targets) {
    saveattackdata(words, 0);
    for (int i = 0; i < TARGET_ENTRIES; ++i) battle_run.c[a].targets[i] = i < int(targets.size()) ? targets[i] : -1;
    battle_run.state.acting = a;
    battle_run.state.attack = 0;
    battle_run.state.anim_state = 0;
    battle_stack_base = wordstack_used();
    build_action_anim();
    std::vector<Instruction> script;
    while (wordstack_used() > battle_stack_base) {
      Instruction in{wordstack_pop16(), {}};
      const auto n = OPERANDS.find(in.op);
      EXPECT_NE(n, OPERANDS.end()) << in.op;
      if (n == OPERANDS.end()) break;
      for (int k = 0; k < n->second; ++k) in.args.push_back(wordstack_pop16());
      script.push_back(in);
    }
    return script;
  }
  // Bytes at byte `at` of the game's lump `ext`, zeros before them.
  void write_at(const char* ext, int at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + at);
    std::ofstream(dir.file(std::string("game") + ext), std::ios::binary).write((const char*)file.data(), file.size());
  }
  static int count(const std::vector<Instruction>& script, int op) {
    int n = 0;
    for (const Instruction& in : script) n += in.op == op;
    return n;
  }
};

TEST_F(ActionAnim, EveryPatternEndsWithTheEndAndHitsEachTargetOncePerRepeat) {
  words[17] = 2;
  flag(20, ATTACK_FLAG_EXACT_HITS);
  for (int p = -1; p <= 11; ++p) {
    for (int a : {0, 4}) {
      for (std::vector<int> targets : {std::vector<int>{5}, std::vector<int>{4, 5, 6}}) {
        if (a == 4) targets = {0};
        fighters();
        words[15] = p;
        words[14] = p % 9;  // the attacker's motions along with the patterns
        std::vector<Instruction> script = build(a, targets);
        const bool known = p >= 0 && p <= 10;
        ASSERT_FALSE(script.empty()) << p;
        EXPECT_EQ(script.back().op, ANIM_END) << p << " " << a;
        EXPECT_EQ(count(script, ANIM_END), 1) << p << " " << a;
        EXPECT_EQ(count(script, ANIM_HIT), known ? 2 * int(targets.size()) : 0) << p << " " << a;
        if (!known) {
          EXPECT_EQ(script.size(), 1u) << p;
        }
        for (const Instruction& in : script) {
          if (in.op == ANIM_HIT) {
            EXPECT_EQ(in.args[1], int(targets.size()) - 1);
          }
        }
        EXPECT_EQ(battle_run.state.anim_state, -1);
        EXPECT_EQ(battle_run.state.anim_attack, 0);
      }
    }
  }
}

// Every pattern and attacker motion played out as the loop does: the hits land,
// the script ends, and the attacker is back at home.
TEST_F(ActionAnim, EveryPatternPlaysToItsEnd) {
  words[17] = 1;
  words[6] = 3;  // always hits
  flag(20, ATTACK_FLAG_EXACT_HITS);
  for (int p = 0; p <= 10; ++p) {
    for (int a : {0, 4}) {
      for (int m = 0; m <= 8; ++m) {
        fighters();
        for (int s = 0; s < 7; ++s) battle_run.c[s].home_x = battle_run.c[s].x, battle_run.c[s].home_y = battle_run.c[s].y;
        for (int s = 0; s < FIGHTER_SLOTS; ++s)
          for (int k = 12; k < 16; ++k) battle_run.c[s].stat_cur[k] = battle_run.c[s].stat_max[k] = 1000;
        battle_run.c[a].stat_cur[2] = 5;
        words[15] = p;
        words[14] = m;
        const std::vector<int> targets = a == 0 ? std::vector<int>{4, 5} : std::vector<int>{0};
        build(a, targets);
        // build() popped the script to read it: write it again to run it.
        battle_run.state.attack = 0;
        battle_run.state.anim_state = 0;
        build_action_anim();
        int ticks = 0;
        while (battle_run.state.attack >= 0 && ticks < 1000) {
          run_battle_anim();
          move_combatants();
          ++ticks;
        }
        EXPECT_EQ(battle_run.state.attack, -1) << p << " " << a << " " << m;
        for (int t : targets) EXPECT_LT(battle_run.c[t].stat_cur[STAT_HP], 10) << p << " " << a << " " << m;
        EXPECT_EQ(battle_run.c[a].x, battle_run.c[a].home_x) << p << " " << a << " " << m;
        EXPECT_EQ(wordstack_used(), battle_stack_base);
      }
    }
  }
}

TEST_F(ActionAnim, RepeatsFromHitXUnlessTheHitsAreFixed) {
  words[17] = 1;
  struct Case { double draw; bool fixed; int repeats; } cases[] = {{0.0, false, 1}, {0.99, false, 4}, {0.99, true, 1}};
  for (const Case& k : cases) {
    fighters();
    battle_run.c[0].stat_cur[11] = 3;
    words[20 + ATTACK_FLAG_EXACT_HITS / 16] = k.fixed ? 1 << (ATTACK_FLAG_EXACT_HITS % 16) : 0;
    std::vector<double> draws;
    if (!k.fixed) draws.push_back(k.draw);
    ScriptedDraws scripted(draws);
    EXPECT_EQ(count(build(0, {5}), ANIM_HIT), k.repeats) << k.draw << k.fixed;
  }
}

TEST_F(ActionAnim, AnInsteadChainToItselfIsDroppedAsEndless) {
  words[111] = 1;   // instead: attack 0 again
  words[113] = 100;  // always
  LogCapture log;
  EXPECT_TRUE(build(0, {5}).empty());
  EXPECT_EQ(battle_run.state.attack, -1);
  EXPECT_TRUE(log.contains("Endless instead-chain loop detected for "));
}

TEST_F(ActionAnim, TargetsGoneFromPlayLeaveTheListAndNoneLeftDropsTheAction) {
  words[17] = 1;
  battle_run.c[5].present = 0;
  std::vector<Instruction> script = build(0, {5, 6});
  EXPECT_EQ(battle_run.c[0].targets[0], 6);
  EXPECT_EQ(battle_run.c[0].targets[1], -1);
  EXPECT_EQ(count(script, ANIM_HIT), 1);
  fighters();
  battle_run.c[5].present = 0;
  EXPECT_TRUE(build(0, {5}).empty());
  EXPECT_EQ(battle_run.state.attack, -1);
  fighters();
  battle_run.c[1].present = 0;
  words[3] = 4;  // a class that aims at dead heroes keeps them
  EXPECT_EQ(count(build(0, {1}), ANIM_HIT), 1);
}

TEST_F(ActionAnim, AnItemActionWhoseItemIsGoneIsDropped) {
  words[17] = 1;
  battle_run.action_item_slot[0] = 3;  // an empty inventory slot
  EXPECT_TRUE(build(0, {5}).empty());
  EXPECT_EQ(battle_run.state.attack, -1);
  EXPECT_EQ(battle_run.state.anim_state, 0);
}

TEST_F(ActionAnim, AHeroAimingAtItselfSeesTheGraphicToItsLeftUnlessItThrows) {
  for (int motion : {0, 7}) {
    fighters();
    words[14] = motion;
    std::vector<Instruction> script = build(0, {0});
    const Instruction* place = nullptr;
    for (const Instruction& in : script)
      if (in.op == ANIM_PLACE && in.args[0] == FIRST_GRAPHIC_SLOT && !place) place = &in;
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->args[1], motion == 7 ? 240 : 220);
    EXPECT_EQ(place->args[2], 60 + 40 - 48);
  }
}

TEST_F(ActionAnim, ACaptionOfTimeZeroStaysForTheActionAndGoesWithIt) {
  words[36] = 0;
  words[37] = 2;
  words[38] = 'H' | ('i' << 8);
  words[57] = 5;
  build(0, {5});
  EXPECT_EQ(battle_run.state.caption, "Hi");
  EXPECT_EQ(battle_run.state.caption_ticks, 5 + 16383);
  EXPECT_EQ(battle_run.state.caption_delay, 5);
  end_of_action();
  EXPECT_EQ(battle_run.state.caption_ticks, 0);
  EXPECT_EQ(battle_run.state.caption_delay, 0);
  EXPECT_EQ(battle_run.state.anim_attack, -1);
}

// Hero 1's hand points and item 2's handle points, written byte by byte.
TEST_F(ActionAnim, HandAndHandlePointsFromTheirRecords) {
  write_at(".dt0", 636 + 594, {5, 0, 0xFE, 0xFF, 9, 0, 12, 0});
  write_at(".itm", 2 * 200 + 156, {1, 0, 2, 0, 3, 0, 0xF0, 0xFF});
  EXPECT_EQ(hero_hand_point(1, 0, 0), 5);
  EXPECT_EQ(hero_hand_point(1, 0, 1), -2);
  EXPECT_EQ(hero_hand_point(1, 1, 0), 9);
  EXPECT_EQ(hero_hand_point(1, 1, 1), 12);
  EXPECT_EQ(item_handle_point(2, 0, 1), 2);
  EXPECT_EQ(item_handle_point(2, 1, 1), -16);
  EXPECT_EQ(item_handle_point(-1, 0, 0), 0);
}

// A hero striking three times with item 1 in its hand: the weapon meets the
// hand at the points of both records in every repeat (align 19 and height 11 of
// slot 24: 5-3, 16-(-2+16), then 9-1, 16-(12-2)), the script as it was when
// each repeat read them from the files. The next action, with no item, holds
// at the hand points alone.
TEST_F(ActionAnim, AMultiHitStrikeHoldsTheWeaponAtTheRecordsPointsInEveryRepeat) {
  write_at(".dt0", 594, {5, 0, 0xFE, 0xFF, 9, 0, 12, 0});
  write_at(".itm", 200 + 156, {1, 0, 2, 0, 3, 0, 0xF0, 0xFF});
  words[17] = 3;
  flag(20, ATTACK_FLAG_EXACT_HITS);
  auto flat = [&] {
    std::vector<int> words;
    for (const Instruction& in : build(0, {5})) {
      words.push_back(in.op);
      words.insert(words.end(), in.args.begin(), in.args.end());
    }
    return words;
  };
  // An instruction a line: its opcode, then its operands.
  std::vector<int> expected = {3, 12, 220, 46, 0,  //
                               14, 0,              //
                               2, 0, -5, 0, 4, 0,  //
                               9};
  const std::vector<int> repeat = {7, 0, 0,                 //
                                   13, 3,                   //
                                   7, 0, 2,                 //
                                   19, 24, 0, 0, 0, 2, 16,  //
                                   11, 24, 2,               //
                                   7, 24, 0,                //
                                   5, 24,                   //
                                   13, 3,                   //
                                   7, 0, 3,                 //
                                   19, 24, 0, 0, 0, 8, 16,  //
                                   11, 24, 6,               //
                                   7, 24, 1,                //
                                   5, 12,                   //
                                   13, 2,                   //
                                   6, 24,                   //
                                   7, 0, 0,                 //
                                   10, 5, 0,                //
                                   2, 5, -3, 0, 2, 0,       //
                                   13, 3,                   //
                                   6, 12,                   //
                                   2, 5, 3, 0, 2, 0,        //
                                   7, 5, 0,                 //
                                   13, 2};
  for (int n = 0; n < 3; ++n) expected.insert(expected.end(), repeat.begin(), repeat.end());
  expected.insert(expected.end(), {14, 0, 2, 0, 5, 0, 4, 0, 9, 7, 0, 0, 7, 5, 0, 0});
  hero_equipment[0][0] = 2;
  EXPECT_EQ(flat(), expected);

  fighters();
  hero_equipment[0][0] = 0;
  std::vector<int> held;
  for (const Instruction& in : build(0, {5}))
    if (in.op == ANIM_ALIGN && in.args[0] == WEAPON_SLOT) held.push_back(in.args[4]);
    else if (in.op == ANIM_SET_Z && in.args[0] == WEAPON_SLOT) held.push_back(in.args[1]);
  EXPECT_EQ(held, (std::vector<int>{5, 18, 9, 4, 5, 18, 9, 4, 5, 18, 9, 4}));
}

// Every pattern's scripts for each attacker motion, side, number of targets
// and of repeats (0, 1, 3), summed up as their length in words and an FNV-1a
// hash of those words: the figures of the code that pushed every repeat word by
// word. The scattered pattern draws two places a target and repeat.
TEST_F(ActionAnim, EveryPatternsScriptsAreTheWordsEachRepeatPushedInTurn) {
  flag(20, ATTACK_FLAG_EXACT_HITS);
  struct Sum {
    int words;
    uint32_t hash;
  };
  const Sum expected[11] = {{13514, 1299606945u}, {15602, 1365488331u}, {15602, 4263295539u}, {15602, 3984611197u},
                            {27662, 814045345u},  {40514, 2200940027u}, {15242, 3211401919u}, {14234, 320366635u},
                            {17618, 1368458059u}, {17330, 258315053u},  {4586, 35313815u}};
  for (int p = 0; p <= 10; ++p) {
    Sum sum{0, 2166136261u};
    for (int motion = 0; motion <= 8; ++motion)
      for (int a : {0, 5})
        for (int targets : {1, 3})
          for (int hits : {0, 1, 3}) {
            fighters();
            words[14] = motion;
            words[15] = p;
            words[17] = hits;
            std::vector<double> draws(p == 6 ? 2 * hits * targets : 0);
            for (size_t i = 0; i < draws.size(); ++i) draws[i] = 0.05 + 0.9 * double(i % 7) / 7;
            ScriptedDraws scripted(draws);
            std::vector<int> on = a == 0 ? std::vector<int>{4, 5, 6} : std::vector<int>{0, 1, 2};
            on.resize(static_cast<size_t>(targets));
            for (const Instruction& in : build(a, on)) {
              std::vector<int> w = in.args;
              w.insert(w.begin(), in.op);
              for (int v : w) {
                ++sum.words;
                sum.hash = (sum.hash ^ static_cast<uint32_t>(v & 0xFFFF)) * 16777619u;
              }
            }
          }
    EXPECT_EQ(sum.words, expected[p].words) << "pattern " << p;
    EXPECT_EQ(sum.hash, expected[p].hash) << "pattern " << p;
  }
}

}  // namespace
