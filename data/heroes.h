// Hero definitions of the ".dt0" lump: 636-byte records of 16-bit words, read
// and written field by field in file order.
#pragma once

#include <span>
#include <string>

class FileHandle;

constexpr int HERO_RECORD_BYTES = 636;
constexpr int HERO_NAME_CHARS = 16;
constexpr int HERO_STATS = 12;
constexpr int HERO_SPELL_LISTS = 4;
constexpr int HERO_SPELLS_PER_LIST = 24;
constexpr int HERO_LIST_NAME_CHARS = 10;
// Bits of HeroDef::Bits the party screens test.
constexpr int HERO_BIT_NAME_ON_JOIN = 24;
constexpr int HERO_BIT_HIDE_EMPTY_LISTS = 26;

struct HeroSpell {
  int Attack = 0;  // attack number + 1, 0 empty
  int LearnLevel = 0;  // 0 never by level, n learnt at level n - 1
};

struct HeroDef {
  std::string Name;
  int BattleSprite = 0, BattlePal = 0;
  int WalkaboutSprite = 0, WalkaboutPal = 0;
  int PortraitSprite = 0, PortraitPal = 0;
  int DefaultLevel = 0, DefaultWeapon = 0;
  int Lev0Stats[HERO_STATS] = {};
  int Lev99Stats[HERO_STATS] = {};
  HeroSpell SpellLists[HERO_SPELL_LISTS][HERO_SPELLS_PER_LIST] = {};
  int Bits[3] = {};
  std::string ListNames[HERO_SPELL_LISTS];
  int ListKinds[HERO_SPELL_LISTS] = {};
  int HaveTag = 0, AliveTag = 0, LeaderTag = 0, ActiveTag = 0;
  int MaxNameLength = 0;  // 0 means 16
  struct {
    int x = 0, y = 0;
  } HandPos[2];
};

// Reads record n of the file into hero. An n outside 0..gen[35] is logged and
// gives the new (empty) record; an unreadable file leaves hero as it was; words
// past the file's end read 0.
void DeSerHeroDef(const std::string& file, HeroDef& hero, int n);
// Writes record n of the file (created when missing), texts cut to their
// fields; words 301-317 of the record stay as they are. A negative n is logged
// and nothing is written.
void SerHeroDef(const std::string& file, const HeroDef& hero, int n);
// DeSerHeroDef on the game's ".dt0".
void loadherodata(HeroDef& hero, int n);
// SerHeroDef on the game's ".dt0".
void saveherodata(const HeroDef& hero, int n);
// The default name of hero n; "" for n < 0 or a hero that is not there.
std::string get_hero_name(int n);

// Read or write the 12 interleaved (level 0, level 99) stat pairs at the file's
// current position; nothing when either array holds fewer than 12 elements.
void DeSerHeroStats(FileHandle& file, std::span<int> lev0, std::span<int> lev99);
void SerHeroStats(FileHandle& file, std::span<const int> lev0, std::span<const int> lev99);
// Read or write 12 words at the current position; nothing when the array holds fewer.
void DeSerWordArray(FileHandle& file, std::span<int> array);
void SerWordArray(FileHandle& file, std::span<const int> array);
