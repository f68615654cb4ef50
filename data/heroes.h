// Hero definitions of the ".dt0" lump.
#pragma once

#include <string>

struct HeroSpell {
  int Attack = 0;
  int LearnLevel = 0;
};

struct HeroDef {
  std::string Name;
  int BattleSprite = 0, BattlePal = 0;
  int WalkaboutSprite = 0, WalkaboutPal = 0;
  int PortraitSprite = 0, PortraitPal = 0;
  int DefaultLevel = 0, DefaultWeapon = 0;
  int Lev0Stats[12] = {};
  int Lev99Stats[12] = {};
  HeroSpell SpellLists[4][24] = {};
  int Bits[3] = {};
  std::string ListNames[4];
  int ListKinds[4] = {};
  int HaveTag = 0, AliveTag = 0, LeaderTag = 0, ActiveTag = 0;
  int MaxNameLength = 0;
  struct {
    int x = 0, y = 0;
  } HandPos[2];
};

// Loads definition n of the game's ".dt0" into hero; a bad n or missing record gives a new (zero) record.
void loadherodata(HeroDef& hero, int n);
