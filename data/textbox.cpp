/*
 * Converts text boxes between the TextBox struct and the fixed-layout records of the ".say" lump.
 * Loading reads a record as 16-bit words, lays them out as bytes in RecordBytes, then picks out
 * the fields and clamps many of them to limits taken from gen. Saving runs the same path backwards
 * without clamping, so both functions must agree on each offset. gen must therefore be filled
 * before either is called. The remaining functions reset a box and work out its height.
 */
#include "data/textbox.h"

#include <cstdint>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/util.h"

namespace {

// The block covers bytes 305 to 346. Its words start at odd bytes, so word(), which reaches even
// offsets only, cannot read them.
constexpr int CONDITION_BYTE = 305;  // 21 words from an odd byte
constexpr int CONDITION_WORDS = 21;
constexpr int FLAG_BYTE = 348;
constexpr int CHOICE_BYTE = 349;  // + 18 * choice
// Text and tag both step 18 bytes per choice: choice 0 has its text at byte 349 and its tag at
// byte 364, choice 1 at 367 and 382.
constexpr int CHOICE_TAG_WORD = 182;  // + 9 * choice

std::string say_file() { return game_lump(".say"); }

// Words in a record of the package's size.
int record_words() { return (getbinsize(BINSIZE_SAY) + 1) / 2; }

// A record as bytes, in a buffer big enough for either record size.
struct RecordBytes {
  std::vector<uint8_t> bytes;
  // Zero-filled, so bytes that no field writes are saved as 0.
  RecordBytes() : bytes(2 * (binsize_words(BINSIZE_SAY) + 1), 0) {}
  // Low byte first, then sign-extended: the bytes FF FF read as -1, not 65535.
  int word_at_byte(int b) const { return static_cast<int16_t>(bytes[b] | (bytes[b + 1] << 8)); }
  int word(int w) const { return word_at_byte(2 * w); }
  // Only the low 16 bits are kept, so a value outside -32768..32767 reads back as a different
  // number.
  void set_word_at_byte(int b, int value) {
    bytes[b] = static_cast<uint8_t>(value & 0xFF);
    bytes[b + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  void set_word(int w, int value) { set_word_at_byte(2 * w, value); }
  // A fixed text field without its trailing NULs.
  std::string text(int b, int len) const {
    std::string t(reinterpret_cast<const char*>(bytes.data() + b), len);
    size_t end = t.find_last_not_of('\0');
    return end == std::string::npos ? std::string() : t.substr(0, end + 1);
  }
  // Text longer than the field is cut and shorter text is padded with NULs, which text() strips
  // again.
  void set_text(int b, int len, const std::string& t) {
    for (int i = 0; i < len; ++i) bytes[b + i] = i < static_cast<int>(t.size()) ? static_cast<uint8_t>(t[i]) : 0;
  }
};

// The general-data word holds the last record number, not a count, so that number itself is valid.
bool valid_record(int n) { return n >= 0 && n <= gen[GEN_LAST_TEXTBOX]; }

}  // namespace

void LoadTextBox(TextBox& box, int n) {
  if (!valid_record(n)) {
    debug("LoadTextBox: invalid record: " + std::to_string(n));
    // Any other bad number falls back to record 0, but when 0 itself is invalid there is nothing
    // to fall back to and box keeps its old contents.
    if (n == 0) return;
    n = 0;
  }
  std::vector<int> words(binsize_words(BINSIZE_SAY) + 1, 0);
  loadrecord_file(words, say_file(), record_words(), n, true);
  RecordBytes r;
  for (size_t w = 0; w < words.size() && 2 * w + 1 < r.bytes.size(); ++w) r.set_word(static_cast<int>(w), words[w]);

  for (int i = 0; i < TEXTBOX_LINES; ++i) box.Lines[i] = r.text(TEXTBOX_LINE_CHARS * i, TEXTBOX_LINE_CHARS);
  int c[CONDITION_WORDS];
  for (int k = 0; k < CONDITION_WORDS; ++k) c[k] = r.word_at_byte(CONDITION_BYTE + 2 * k);
  const int last_box = gen[GEN_LAST_TEXTBOX];
  // The item range reaches one past the last item number in both directions: with last item 59,
  // values from -60 to 60 are kept.
  const int last_item = gen[GEN_LAST_ITEM] + 1;
  // Clamping happens on loading only, so loading and then saving a record with an out-of-range
  // value stores the clamped one. The box numbers have just their upper end tied to the package;
  // negative values down to -32767 pass.
  box.InsteadCond = clampint(c[0], -999, 999);
  box.InsteadBox = clampint(c[1], -32767, last_box);
  box.SetTagCond = clampint(c[2], -999, 999);
  box.SetTag1 = clampint(c[3], -999, 999);
  box.SetTag2 = clampint(c[4], -999, 999);
  box.BattleCond = clampint(c[5], -999, 999);
  box.BattleFormation = clampint(c[6], 0, gen[GEN_LAST_FORMATION]);
  box.ShopCond = clampint(c[7], -999, 999);
  box.Shop = clampint(c[8], -32000, gen[GEN_LAST_SHOP] + 1);
  box.HeroCond = clampint(c[9], -999, 999);
  box.HeroAdd = clampint(c[10], -99, 99);
  box.AfterCond = clampint(c[11], -999, 999);
  box.AfterBox = clampint(c[12], -32767, last_box);
  box.MoneyCond = clampint(c[13], -999, 999);
  box.Money = clampint(c[14], -32000, 32000);
  box.DoorCond = clampint(c[15], -999, 999);
  box.Door = clampint(c[16], 0, TEXTBOX_LAST_DOOR);
  box.ItemCond = clampint(c[17], -999, 999);
  box.Item = clampint(c[18], -last_item, last_item);
  box.HeroSwap = clampint(c[19], -99, 99);
  box.HeroLock = clampint(c[20], -99, 99);
  // The menu pair lies outside the 21-word block, in two separate words of the record's tail.
  box.MenuCond = clampint(r.word(192), -999, 999);
  box.Menu = clampint(r.word(199), 0, gen[GEN_LAST_MENU]);

  int flags = r.bytes[FLAG_BYTE];
  // Set flags become -1, the same true value that check_tag returns.
  auto bit = [flags](int b) { return (flags >> b) & 1 ? -1 : 0; };
  box.ChoicesEnabled = bit(0);
  box.NoBox = bit(1);
  box.OpaqueBox = bit(2);
  box.RestoreMusic = bit(3);
  box.PortraitBox = bit(4);
  box.StopSoundOnClose = bit(5);
  for (int i = 0; i < 2; ++i) {
    box.ChoiceText[i] = r.text(CHOICE_BYTE + 18 * i, TEXTBOX_CHOICE_CHARS);
    box.ChoiceTag[i] = r.word(CHOICE_TAG_WORD + 9 * i);
  }
  box.VertPos = r.word(193);
  box.Shrink = r.word(194);
  // Kept as stored so that saving gives the same record; the drawing clamps both.
  box.TextColour = r.word(195);
  box.BoxStyle = r.word(196);
  box.Backdrop = r.word(197);
  box.Music = r.word(198);
  box.PortraitType = r.word(200);
  box.PortraitId = r.word(201);
  box.PortraitPal = r.word(202);
  box.PortraitX = r.word(203);
  box.PortraitY = r.word(204);
  box.Sound = r.word(205);
}

void SaveTextBox(const TextBox& box, int n) {
  // Unlike loading, a bad number has no fallback here, since that would overwrite record 0.
  if (!valid_record(n)) {
    debug("SaveTextBox: invalid record: " + std::to_string(n));
    return;
  }
  RecordBytes r;
  for (int i = 0; i < TEXTBOX_LINES; ++i) r.set_text(TEXTBOX_LINE_CHARS * i, TEXTBOX_LINE_CHARS, box.Lines[i]);
  // The order must match the indices c[0] to c[20] in LoadTextBox; moving one entry would shift
  // fields in saved records.
  const int c[CONDITION_WORDS] = {box.InsteadCond, box.InsteadBox, box.SetTagCond, box.SetTag1,   box.SetTag2,
                                  box.BattleCond,  box.BattleFormation, box.ShopCond, box.Shop,  box.HeroCond,
                                  box.HeroAdd,     box.AfterCond,   box.AfterBox,   box.MoneyCond, box.Money,
                                  box.DoorCond,    box.Door,        box.ItemCond,   box.Item,    box.HeroSwap,
                                  box.HeroLock};
  for (int k = 0; k < CONDITION_WORDS; ++k) r.set_word_at_byte(CONDITION_BYTE + 2 * k, c[k]);
  r.set_word(192, box.MenuCond);
  r.set_word(199, box.Menu);
  // Any non-zero field counts as set, and the weights follow bits 0 to 5 of the loader: NoBox with
  // StopSoundOnClose gives 2 + 32 = 34. Bits 6 and 7 are written as 0.
  int flags = (box.ChoicesEnabled ? 1 : 0) | (box.NoBox ? 2 : 0) | (box.OpaqueBox ? 4 : 0) |
              (box.RestoreMusic ? 8 : 0) | (box.PortraitBox ? 16 : 0) | (box.StopSoundOnClose ? 32 : 0);
  r.bytes[FLAG_BYTE] = static_cast<uint8_t>(flags);
  for (int i = 0; i < 2; ++i) {
    r.set_text(CHOICE_BYTE + 18 * i, TEXTBOX_CHOICE_CHARS, box.ChoiceText[i]);
    r.set_word(CHOICE_TAG_WORD + 9 * i, box.ChoiceTag[i]);
  }
  // Fills words 193 to 198, and the second array fills 200 to 205; word 199 between them belongs
  // to Menu.
  const int tail[] = {box.VertPos, box.Shrink, box.TextColour, box.BoxStyle, box.Backdrop, box.Music};
  for (int k = 0; k < 6; ++k) r.set_word(193 + k, tail[k]);
  const int portrait[] = {box.PortraitType, box.PortraitId, box.PortraitPal, box.PortraitX, box.PortraitY, box.Sound};
  for (int k = 0; k < 6; ++k) r.set_word(200 + k, portrait[k]);

  std::vector<int> words(r.bytes.size() / 2, 0);
  for (size_t w = 0; w < words.size(); ++w) words[w] = r.word(static_cast<int>(w));
  storerecord_file(words, say_file(), record_words(), n);
}

void ClearTextBox(TextBox& box) {
  // Both sound settings are taken out before the reset below wipes them, so they survive clearing.
  int sound = box.Sound, stop = box.StopSoundOnClose;
  box = TextBox{};
  // A negative value makes textbox_box_height measure the lines; the struct must not be left at 0
  // here, which would mean a fixed height of 88.
  box.Shrink = -1;
  box.PortraitPal = -1;
  box.Sound = sound;
  box.StopSoundOnClose = stop;
}

int textbox_box_height(const TextBox& box) {
  // A set Shrink overrides the text: 3 gives 88 - 12 = 76.
  if (box.Shrink >= 0) return 88 - 4 * box.Shrink;
  // Finds the last line with something other than blanks; empty lines above it still count towards
  // the height.
  for (int k = TEXTBOX_LINES - 1; k >= 0; --k) {
    const std::string& line = box.Lines[k];
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    int h = 10 * k + 20;
    if (h > 24 && h < 32) return 32;
    if (h <= 24) return 16;
    return h;
  }
  // With no visible text at all the box gets the full height.
  return 88;
}
