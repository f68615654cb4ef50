// The demo's heroes, items and attacks, from tools/demo/heroes.txt, items.txt
// and attacks.txt, written through the game's own record savers.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/attacks.h"
#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/packed_strings.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

std::string rest_of(std::istringstream& in) {
  std::string text;
  std::getline(in >> std::ws, text);
  return text;
}

// Reads "KIND N NAME" blocks of a source file: each starts record n (numbered
// 0, 1, ... in order) made by make(name), and each following line goes to
// field(record, key, rest of the line). False on a line out of place or one
// the field refuses, or without any record.
template <typename Record, typename Make, typename Field>
bool read_records(const Demo& d, const std::string& file, const std::string& kind, Make make, Field field,
                  std::vector<Record>& records) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, file), lines)) return false;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    if (key == kind) {
      size_t n = 0;
      if (!(in >> n) || n != records.size()) return false;
      records.push_back(make(rest_of(in)));
    } else if (records.empty() || !field(records.back(), key, in)) {
      return false;
    }
  }
  return !records.empty();
}

bool stat_ok(int k) { return k >= 0 && k < HERO_STATS; }

bool hero_field(HeroDef& h, const std::string& key, std::istringstream& in) {
  if (key == "level") return static_cast<bool>(in >> h.DefaultLevel);
  if (key == "weapon") return static_cast<bool>(in >> h.DefaultWeapon);
  if (key == "walkabout") return static_cast<bool>(in >> h.WalkaboutSprite >> h.WalkaboutPal);
  if (key == "battle") return static_cast<bool>(in >> h.BattleSprite >> h.BattlePal);
  if (key == "tags") return static_cast<bool>(in >> h.HaveTag >> h.AliveTag >> h.LeaderTag >> h.ActiveTag);
  int k = -1, j = -1, a = 0, b = 0;
  if (key == "stat") {
    if (!(in >> k >> a >> b) || !stat_ok(k)) return false;
    h.Lev0Stats[k] = a;
    h.Lev99Stats[k] = b;
    return true;
  }
  if (key == "list") {
    if (!(in >> k) || k < 0 || k >= HERO_SPELL_LISTS) return false;
    h.ListNames[k] = rest_of(in);
    return !h.ListNames[k].empty();
  }
  if (key == "spell") {
    if (!(in >> k >> j >> a >> b) || k < 0 || k >= HERO_SPELL_LISTS || j < 0 || j >= HERO_SPELLS_PER_LIST) return false;
    h.SpellLists[k][j] = HeroSpell{a + 1, b + 1};  // stored as attack + 1, learnt at level + 1
    return true;
  }
  return false;
}

bool item_field(std::vector<int>& w, const std::string& key, std::istringstream& in) {
  int a = 0, b = 0;
  if (key == "info") {
    write_char_string(rest_of(in), w, ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0);
    return true;
  }
  if (key == "used-up") {
    w[ITEM_USE_RULE] = 1;
    return true;
  }
  if (key == "tags") {
    for (int t = 0; t < 4; ++t)
      if (!(in >> w[ITEM_HAVE_TAG + t])) return false;
    return true;
  }
  if (key == "picture") {
    if (!(in >> a >> b)) return false;
    w[ITEM_WEAPON_PICTURE] = a;
    w[ITEM_WEAPON_PALETTE] = b;
    return true;
  }
  if (key == "heroes") {  // the heroes who may equip it
    for (int h = 0; in >> h;) {
      if (h < 0 || h >= 64) return false;
      w[ITEM_EQUIP_BITS + h / 16] |= 1 << (h % 16);
    }
    return true;
  }
  if (key == "bonus") {
    if (!(in >> a >> b) || !stat_ok(a)) return false;
    w[ITEM_STAT_BONUS + a] = b;
    return true;
  }
  // Fields of one number; equipment slots and attacks are stored as number + 1.
  const std::map<std::string, std::pair<int, int>> plain = {{"price", {ITEM_PRICE, 0}},
                                                            {"equip", {ITEM_EQUIP_SLOT, 1}},
                                                            {"attack", {ITEM_WEAPON_ATTACK, 1}},
                                                            {"use", {ITEM_OUTSIDE_USE, 1}},
                                                            {"battle", {ITEM_BATTLE_ATTACK, 1}}};
  auto it = plain.find(key);
  if (it == plain.end() || !(in >> a)) return false;
  w[it->second.first] = a + it->second.second;
  return true;
}

// Words of the combined attack array (the ".dt6" record, then "attack.bin").
constexpr int ATK_HITS = 17;  // base hits in battle
enum { ATK_PICTURE = 0, ATK_PALETTE = 1, ATK_TARGET_CLASS = 3, ATK_DAMAGE = 5, ATK_BASE_STAT = 7, ATK_MP = 8,
       ATK_BITS = 20, ATK_NAME = 24, ATK_CAPTION_TIME = 36, ATK_CAPTION = 37, ATK_DESCRIPTION = 73 };
constexpr int ATK_BIT_COUNT = 64;  // bits 0-63 of words 20-23

bool attack_field(std::vector<int>& w, const std::string& key, std::istringstream& in) {
  int maxlen = ATTACK_CAPTION_CHARS;
  if (key == "caption") {
    write_packed_string(rest_of(in), w, ATK_CAPTION, maxlen);
    w[ATK_CAPTION_TIME] = 0;  // the caption stays while the attack acts
    return true;
  }
  if (key == "description") {
    write_packed_string(rest_of(in), w, ATK_DESCRIPTION, maxlen);
    return true;
  }
  if (key == "picture") return static_cast<bool>(in >> w[ATK_PICTURE] >> w[ATK_PALETTE]);
  if (key == "bit") {
    int bit = -1;
    if (!(in >> bit) || bit < 0 || bit >= ATK_BIT_COUNT) return false;
    w[ATK_BITS + bit / 16] |= 1 << (bit % 16);
    return true;
  }
  const std::map<std::string, int> plain = {
      {"target", ATK_TARGET_CLASS}, {"damage", ATK_DAMAGE}, {"stat", ATK_BASE_STAT}, {"mp", ATK_MP},
      {"hits", ATK_HITS}};
  auto it = plain.find(key);
  return it != plain.end() && static_cast<bool>(in >> w[it->second]);
}

HeroDef new_hero(const std::string& name) {
  HeroDef h;
  h.Name = name;
  return h;
}

std::vector<int> new_item(const std::string& name) {
  std::vector<int> w(ITEM_WORDS, 0);
  write_char_string(name, w, ITEM_NAME_LENGTH, ITEM_NAME_CHARS, 0);
  return w;
}

std::vector<int> new_attack(const std::string& name) {
  std::vector<int> w(ATTACK_BASE_WORDS + curbinsize(BINSIZE_ATTACK) / 2, 0);
  write_char_string(name, w, ATK_NAME, ATTACK_NAME_CHARS, 1);
  w[ATK_CAPTION_TIME] = -1;  // no caption unless one is given
  return w;
}

bool make_heroes(Demo& d) {
  std::vector<HeroDef> heroes;
  if (!read_records(d, "heroes.txt", "hero", new_hero, hero_field, heroes)) return false;
  for (size_t n = 0; n < heroes.size(); ++n) saveherodata(heroes[n], static_cast<int>(n));
  d.gen[GEN_LAST_HERO] = static_cast<int>(heroes.size()) - 1;
  d.lumps.push_back("demo.dt0");
  return true;
}

bool make_items(Demo& d) {
  std::vector<std::vector<int>> items;
  if (!read_records(d, "items.txt", "item", new_item, item_field, items)) return false;
  for (size_t n = 0; n < items.size(); ++n) saveitemdata(items[n], static_cast<int>(n));
  d.gen[GEN_LAST_ITEM] = static_cast<int>(items.size()) - 1;
  d.lumps.push_back("demo.itm");
  return true;
}

bool make_attacks(Demo& d) {
  std::vector<std::vector<int>> attacks;
  if (!read_records(d, "attacks.txt", "attack", new_attack, attack_field, attacks)) return false;
  for (size_t n = 0; n < attacks.size(); ++n) saveattackdata(attacks[n], static_cast<int>(n));
  // The extension records are at this player's size, which "binsize.bin" must say.
  setbinsize(BINSIZE_ATTACK, curbinsize(BINSIZE_ATTACK));
  if (std::find(d.lumps.begin(), d.lumps.end(), "binsize.bin") == d.lumps.end()) d.lumps.push_back("binsize.bin");
  d.gen[GEN_LAST_ATTACK] = static_cast<int>(attacks.size()) - 1;
  d.lumps.push_back("demo.dt6");
  d.lumps.push_back("attack.bin");
  return true;
}

}  // namespace

bool make_demo_party(Demo& d) {
  // The savers write under the game's prefix and working folder.
  game_prefix = plat_path_join(d.out_folder, "demo");
  working_folder = d.out_folder;
  return make_heroes(d) && make_items(d) && make_attacks(d);
}
