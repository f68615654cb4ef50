/*
 * Moves hero records between HeroDef and fixed-size slots in a file. A single template walk names
 * the fields, and the reader or writer handed to it decides the direction. Whole-record calls
 * check the index, open the file and seek before walking, while the stat and word-array calls
 * carry on from the position of the handle they are given.
 */
#include "data/heroes.h"

#include <cstdint>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"

namespace {

// Reading and writing walk the record in the same order, so that the two can
// never disagree on where a field lies.
struct HeroReader {
  FileHandle& f;
  // The -1 stands in for a position: each call goes on where the previous one stopped, so the walk
  // needs no offsets.
  void word(int& v) { v = readword(f, -1); }
  void text(std::string& s, int maxlen) { s = readwordstring(f, maxlen); }
};

struct HeroWriter {
  FileHandle& f;
  void word(int v) { writeword(f, -1, v); }
  void text(const std::string& s, int maxlen) { writewordstring(f, maxlen, s); }
};

template <typename Io, typename Ints>
void walk_stats(Io& io, Ints& lev0, Ints& lev99) {
  for (int s = 0; s < HERO_STATS; ++s) {
    io.word(lev0[s]);
    io.word(lev99[s]);
  }
}

// Hero is deduced as const HeroDef when writing and HeroDef when reading, so one body serves both.
// The order of calls is the file layout, not the struct's order: PortraitPal, for instance, comes
// after the list names. Moving a call shifts the fields behind it.
template <typename Io, typename Hero>
void walk_hero(Io& io, Hero& hero) {
  io.text(hero.Name, HERO_NAME_CHARS);
  io.word(hero.BattleSprite);
  io.word(hero.BattlePal);
  io.word(hero.WalkaboutSprite);
  io.word(hero.WalkaboutPal);
  io.word(hero.DefaultLevel);
  io.word(hero.DefaultWeapon);
  walk_stats(io, hero.Lev0Stats, hero.Lev99Stats);
  for (auto& list : hero.SpellLists)
    for (auto& entry : list) {
      io.word(entry.Attack);
      io.word(entry.LearnLevel);
    }
  io.word(hero.PortraitSprite);
  for (auto& b : hero.Bits) io.word(b);
  for (auto& name : hero.ListNames) io.text(name, HERO_LIST_NAME_CHARS);
  io.word(hero.PortraitPal);
  for (auto& kind : hero.ListKinds) io.word(kind);
  io.word(hero.HaveTag);
  io.word(hero.AliveTag);
  io.word(hero.LeaderTag);
  io.word(hero.ActiveTag);
  io.word(hero.MaxNameLength);
  for (auto& pos : hero.HandPos) {
    io.word(pos.x);
    io.word(pos.y);
  }
}

// Record 0 is sought at position 1 and record 2 at 636 * 2 + 1 = 1273. The product is computed in
// 64 bits, so a large n cannot overflow int.
bool record_start(FileHandle& f, int n) { return f.seek(int64_t{HERO_RECORD_BYTES} * n + 1); }

bool twelve(size_t size) { return size >= static_cast<size_t>(HERO_STATS); }

}  // namespace

void DeSerHeroDef(const std::string& file, HeroDef& hero, int n) {
  if (n < 0 || n > gen[GEN_LAST_HERO]) {
    debug("DeSerHeroDef: fail on record: " + std::to_string(n));
    hero = HeroDef{};
    return;
  }
  if (!file_readable(file)) return;
  FileHandle f(file, FILE_READ);
  if (!f.is_open() || !record_start(f, n)) return;
  HeroReader io{f};
  walk_hero(io, hero);
}

void SerHeroDef(const std::string& file, const HeroDef& hero, int n) {
  // Unlike reading, writing has no upper limit from gen, so a record beyond the last hero can be
  // stored.
  if (n < 0) {
    debug("SerHeroDef: bad record: " + std::to_string(n));
    return;
  }
  if (!file_writable(file)) return;
  FileHandle f(file, FILE_READWRITE);
  if (!f.is_open() || !record_start(f, n)) return;
  HeroWriter io{f};
  walk_hero(io, hero);
}

void loadherodata(HeroDef& hero, int n) { DeSerHeroDef(game_lump(".dt0"), hero, n); }

void saveherodata(const HeroDef& hero, int n) { SerHeroDef(game_lump(".dt0"), hero, n); }

std::string get_hero_name(int n) {
  if (n < 0) return "";
  // The fresh record has an empty name, so a load that fails or is refused gives "" without a
  // further check.
  HeroDef hero;
  loadherodata(hero, n);
  return hero.Name;
}

void DeSerHeroStats(FileHandle& file, std::span<int> lev0, std::span<int> lev99) {
  // Both sizes are checked before the first word is read, so a refused call also leaves the file
  // position alone.
  if (!twelve(lev0.size()) || !twelve(lev99.size())) return;
  HeroReader io{file};
  walk_stats(io, lev0, lev99);
}

void SerHeroStats(FileHandle& file, std::span<const int> lev0, std::span<const int> lev99) {
  if (!twelve(lev0.size()) || !twelve(lev99.size())) return;
  HeroWriter io{file};
  walk_stats(io, lev0, lev99);
}

void DeSerWordArray(FileHandle& file, std::span<int> array) {
  if (!twelve(array.size())) return;
  // Exactly 12 words move even when the span is longer; elements from 12 on keep their values.
  for (int i = 0; i < HERO_STATS; ++i) array[i] = readword(file, -1);
}

void SerWordArray(FileHandle& file, std::span<const int> array) {
  if (!twelve(array.size())) return;
  for (int i = 0; i < HERO_STATS; ++i) writeword(file, -1, array[i]);
}
