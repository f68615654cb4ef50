// Enemies of a battle read from a working copy of the enemy records written
// word by word (and byte by byte where a test says so) from their layout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "battle/enemy_slots.h"
#include "data/attacks.h"
#include "data/binsize.h"
#include "data/enemies.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "tests/battle/fighters.h"
#include "tests/support/data/package_folder_test.h"

// One 160-word enemy record.
struct EnemyRecord {
  std::vector<int> w = std::vector<int>(ENEMY_WORDS, 0);
  EnemyRecord& name(const std::string& text) {
    w[ENEMY_NAME_LENGTH] = static_cast<int>(text.size());
    for (size_t i = 0; i < text.size() && i < 16; ++i) w[1 + i] = text[i];
    return *this;
  }
  EnemyRecord& hp(int value) { return stat(0, value); }
  EnemyRecord& stat(int k, int value) {
    w[ENEMY_STATS + k] = value;
    return *this;
  }
  EnemyRecord& bit(int b) {
    w[ENEMY_BITS + b / 16] |= 1 << (b % 16);
    return *this;
  }
  EnemyRecord& word(int k, int value) {
    w[k] = value;
    return *this;
  }
};

class EnemyTest : public PackageFolderTest {
 protected:
  Fighters f;
  BattleState state;
  BattleRewards rewards;
  EnemyWordTable words = {};
  int formation[41] = {};

  void SetUp() override {
    PackageFolderTest::SetUp();
    saved_temp_folder_ = temp_folder;
    temp_folder = dir.path() + "/";
    reset_battle_state(state);
  }
  void TearDown() override {
    temp_folder = saved_temp_folder_;
    PackageFolderTest::TearDown();
  }
  // The working copy "dt1.tmp" as bytes, and gen's last enemy.
  void write_enemy_bytes(const std::vector<uint8_t>& bytes) {
    write_file(temp_folder + "dt1.tmp", bytes);
    gen[GEN_LAST_ENEMY] = static_cast<int>(bytes.size() / (2 * ENEMY_WORDS)) - 1;
  }
  void write_enemies(const std::vector<EnemyRecord>& enemies) {
    std::vector<int> all;
    for (const EnemyRecord& e : enemies) all.insert(all.end(), e.w.begin(), e.w.end());
    write_enemy_bytes(words_to_bytes(all));
  }
  // Attack records through the package's own saver: each a list of {word, value}.
  void write_attacks(const std::vector<std::vector<std::pair<int, int>>>& attacks) {
    setbinsize(BINSIZE_ATTACK, curbinsize(BINSIZE_ATTACK));
    for (size_t n = 0; n < attacks.size(); ++n) {
      std::vector<int> a(static_cast<size_t>(attack_array_size()), 0);
      for (auto [w, v] : attacks[n]) a[w] = v;
      saveattackdata(a, static_cast<int>(n));
    }
    gen[GEN_LAST_ATTACK] = static_cast<int>(attacks.size()) - 1;
  }
  // Formation entry k: enemy + 1 at x, y.
  void entry(int k, int enemy, int x = 0, int y = 0) {
    formation[4 * k] = enemy;
    formation[4 * k + 1] = x;
    formation[4 * k + 2] = y;
  }
  void load(int k, bool at_setup) { load_enemy_slot(k, formation, words, rewards, f.c, state, at_setup); }

 private:
  std::string saved_temp_folder_;
};
