// Text-box records of the ".say" lump: eight lines, two choices, conditional
// effects and the box's appearance; loading with clamping, saving, clearing
// and the box-height rule.
#pragma once

#include <string>

constexpr int TEXTBOX_LINES = 8;
constexpr int TEXTBOX_LINE_CHARS = 38;
constexpr int TEXTBOX_CHOICE_CHARS = 15;
constexpr int TEXTBOX_LAST_DOOR = 99;  // a map has doors 0..99

struct TextBox {
  std::string Lines[TEXTBOX_LINES];
  int InsteadCond = 0, InsteadBox = 0;
  int SetTagCond = 0, SetTag1 = 0, SetTag2 = 0;
  int BattleCond = 0, BattleFormation = 0;
  int ShopCond = 0, Shop = 0;
  int HeroCond = 0, HeroAdd = 0, HeroSwap = 0, HeroLock = 0;
  int AfterCond = 0, AfterBox = 0;
  int MoneyCond = 0, Money = 0;
  int DoorCond = 0, Door = 0;
  int ItemCond = 0, Item = 0;
  int MenuCond = 0, Menu = 0;
  int ChoicesEnabled = 0, NoBox = 0, OpaqueBox = 0, RestoreMusic = 0;
  std::string ChoiceText[2];
  int ChoiceTag[2] = {0, 0};
  int VertPos = 0, Shrink = 0, TextColour = 0, BoxStyle = 0, Backdrop = 0, Music = 0;
  int PortraitBox = 0, PortraitType = 0, PortraitId = 0, PortraitPal = 0, PortraitX = 0, PortraitY = 0;
  int Sound = 0;
  int StopSoundOnClose = 0;
};

// Loads record n of ".say" (record 0 after a log line when n is outside 0..gen[39]);
// a missing file or record loads all zero. The condition and menu fields are clamped;
// the others, colour and box style included, are kept as stored.
void LoadTextBox(TextBox& box, int n);
// Writes record n of ".say"; n outside 0..gen[39] is logged and nothing is written.
void SaveTextBox(const TextBox& box, int n);
// Resets the record (Shrink and PortraitPal -1; Sound and StopSoundOnClose kept).
void ClearTextBox(TextBox& box);
// The height in pixels of the box's text area.
int textbox_box_height(const TextBox& box);
