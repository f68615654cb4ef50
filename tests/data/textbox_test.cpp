/*
 * Tests that text box records keep their values between the .say file and a TextBox. Records are
 * laid out by hand, so the loader is tested against fixed offsets and not against the saver; later
 * tests save, look at raw bytes and load again. Clamping limits come from gen, which the fixture
 * fills, and the record length from BINSIZE_SAY, which a test sets before it loads or saves
 * 412-byte records. The height test needs no file.
 */
#include "data/textbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

class TextBoxRecords : public TempDirTest {
 protected:
  void SetUp() override {
    working_folder = dir.path();
    game_prefix = dir.file("game");
    // The limits set below all differ, so a clamp that used the wrong one would show.
    for (int& g : gen) g = 0;
    gen[GEN_LAST_TEXTBOX] = 20;
    gen[GEN_LAST_FORMATION] = 10;
    gen[GEN_LAST_SHOP] = 3;
    gen[GEN_LAST_ITEM] = 50;
    gen[GEN_LAST_MENU] = 2;
  }
  void TearDown() override {
    working_folder.clear();
    game_prefix.clear();
  }
  // Low byte first, in two's complement: -150 is 0xFF6A and is stored as 6A FF. It writes single
  // bytes because many of the words start at an odd offset.
  static void put_word(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  // Writes no terminator or padding, so the rest of the field keeps what the buffer held; callers
  // zero the record first.
  static void put_text(std::vector<uint8_t>& b, size_t at, const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) b[at + i] = static_cast<uint8_t>(t[i]);
  }
  // One record, written byte by byte from the layout, at offset `at` of the file bytes.
  static void fill_record(std::vector<uint8_t>& b, size_t at, bool extended) {
    put_text(b, at + 0, std::string(38, 'A'));
    put_text(b, at + 38, "hi  ");
    put_word(b, at + 305, -1);          // InsteadCond: FF FF at an odd byte
    put_word(b, at + 307, -32768);      // InsteadBox
    put_word(b, at + 317, 77);          // BattleFormation past the last
    put_word(b, at + 325, -150);        // HeroAdd
    put_word(b, at + 329, 500);         // AfterBox past the last box
    put_word(b, at + 337, 150);         // Door: a map has 100
    put_word(b, at + 341, -60);         // Item
    put_word(b, at + 343, 7);           // HeroSwap (file word 19)
    put_word(b, at + 345, -8);          // HeroLock (file word 20)
    // 0x35 is bits 0, 2, 4 and 5; bits 1 and 3, NoBox and RestoreMusic, stay clear.
    b[at + 348] = 0x35;                 // choices, opaque, portrait box, stop sound
    put_text(b, at + 349, "Yes");
    put_word(b, at + 364, 5);           // ChoiceTag 0
    put_text(b, at + 367, "No");
    put_word(b, at + 382, -6);          // ChoiceTag 1
    put_word(b, at + 384, 1234);        // MenuCond
    put_word(b, at + 386, 3);           // VertPos
    put_word(b, at + 388, -1);          // Shrink
    put_word(b, at + 390, 300);         // TextColour
    put_word(b, at + 392, 40);          // BoxStyle
    put_word(b, at + 396, 4);           // Music
    put_word(b, at + 398, 9);           // Menu past the last
    // In a file of 400-byte records these offsets would land in the next record.
    if (extended) {
      put_word(b, at + 400, 1);         // PortraitType
      put_word(b, at + 402, 2);         // PortraitId
      put_word(b, at + 404, -1);        // PortraitPal
      put_word(b, at + 406, 30);        // PortraitX
      put_word(b, at + 410, 6);         // Sound
    }
  }
};

TEST_F(TextBoxRecords, LoadsA412ByteRecordWithTheTabledClamps) {
  setbinsize(BINSIZE_SAY, 412);
  // The middle one of three records is filled, so a loader that ignored the record number would
  // read zeros.
  std::vector<uint8_t> bytes(3 * 412, 0);
  fill_record(bytes, 412, true);
  write_file(game_prefix + ".say", bytes);
  TextBox box;
  LoadTextBox(box, 1);
  EXPECT_EQ(box.Lines[0], std::string(38, 'A'));
  EXPECT_EQ(box.Lines[1], "hi  ");
  EXPECT_EQ(box.Lines[2], "");
  EXPECT_EQ(box.InsteadCond, -1);
  // -32768 is raised to -32767, whose negation still fits in a signed word.
  EXPECT_EQ(box.InsteadBox, -32767);
  EXPECT_EQ(box.BattleFormation, 10);
  EXPECT_EQ(box.HeroAdd, -99);
  EXPECT_EQ(box.AfterBox, 20);
  EXPECT_EQ(box.Door, 99);
  // The lower limit goes one beyond the last item: -(50 + 1), so -60 becomes -51.
  EXPECT_EQ(box.Item, -51);
  EXPECT_EQ(box.HeroSwap, 7);
  EXPECT_EQ(box.HeroLock, -8);
  EXPECT_EQ(box.ChoicesEnabled, -1);
  EXPECT_EQ(box.NoBox, 0);
  EXPECT_EQ(box.OpaqueBox, -1);
  EXPECT_EQ(box.RestoreMusic, 0);
  EXPECT_EQ(box.PortraitBox, -1);
  EXPECT_EQ(box.StopSoundOnClose, -1);
  EXPECT_EQ(box.ChoiceText[0], "Yes");
  EXPECT_EQ(box.ChoiceText[1], "No");
  EXPECT_EQ(box.ChoiceTag[0], 5);
  EXPECT_EQ(box.ChoiceTag[1], -6);
  EXPECT_EQ(box.MenuCond, 999);
  EXPECT_EQ(box.Menu, 2);
  EXPECT_EQ(box.VertPos, 3);
  EXPECT_EQ(box.Shrink, -1);
  EXPECT_EQ(box.TextColour, 300);  // kept as stored; the drawing clamps it
  EXPECT_EQ(box.BoxStyle, 40);
  EXPECT_EQ(box.Music, 4);
  EXPECT_EQ(box.PortraitType, 1);
  EXPECT_EQ(box.PortraitId, 2);
  EXPECT_EQ(box.PortraitPal, -1);
  EXPECT_EQ(box.PortraitX, 30);
  EXPECT_EQ(box.Sound, 6);
}

TEST_F(TextBoxRecords, A400ByteRecordHasNoPortraitOrSound) {
  // BINSIZE_SAY is not set here, and the test needs it to stand at 400. Reading past the record
  // would turn the 0xEE filler into a nonzero PortraitType.
  std::vector<uint8_t> bytes(3 * 400, 0xEE);  // record 2 begins where record 1's extension would be
  std::fill(bytes.begin() + 400, bytes.begin() + 800, 0);
  fill_record(bytes, 400, false);
  write_file(game_prefix + ".say", bytes);
  TextBox box;
  LoadTextBox(box, 1);
  EXPECT_EQ(box.Lines[1], "hi  ");
  EXPECT_EQ(box.ChoiceTag[1], -6);
  EXPECT_EQ(box.PortraitType, 0);
  EXPECT_EQ(box.Sound, 0);
}

TEST_F(TextBoxRecords, BadNumbersAndMissingRecords) {
  std::vector<uint8_t> bytes(400, 0);
  put_text(bytes, 0, "zero");
  write_file(game_prefix + ".say", bytes);
  LogCapture log;
  TextBox box;
  // 21 is past the last box, 20, so the load is logged and falls back to record 0.
  LoadTextBox(box, 21);
  EXPECT_TRUE(log.contains("LoadTextBox: invalid record: 21"));
  EXPECT_EQ(box.Lines[0], "zero");
  box.Lines[0] = "kept";
  // With a last box of -1 not even record 0 is valid, so there is nothing to fall back to and the
  // box stays as it was.
  gen[GEN_LAST_TEXTBOX] = -1;
  LoadTextBox(box, 0);
  EXPECT_EQ(box.Lines[0], "kept");
  gen[GEN_LAST_TEXTBOX] = 20;
  // 5 is a valid number, but the 400-byte file holds record 0 only; the box must come out blank
  // and not keep its old text.
  LoadTextBox(box, 5);  // past the file's end
  EXPECT_EQ(box.Lines[0], "");
  EXPECT_EQ(box.Shrink, 0);
  SaveTextBox(box, -1);
  EXPECT_TRUE(log.contains("SaveTextBox: invalid record: -1"));
  EXPECT_EQ(read_file(game_prefix + ".say").size(), 400u);
}

TEST_F(TextBoxRecords, SavedRecordsRoundTripAndKeepTheFlagByte) {
  setbinsize(BINSIZE_SAY, 412);
  TextBox box;
  ClearTextBox(box);
  box.Lines[0] = "Hello ${H0}";
  box.Lines[7] = std::string(40, 'x');  // cut to 38
  box.InsteadBox = -7;
  box.HeroSwap = -3;
  box.Door = 12;
  box.NoBox = -1;
  box.RestoreMusic = -1;
  box.ChoiceText[1] = "Maybe";
  box.ChoiceTag[0] = 300;
  box.PortraitType = 3;
  box.PortraitY = -2;
  box.Sound = 9;
  SaveTextBox(box, 2);
  std::vector<uint8_t> bytes = read_file(game_prefix + ".say");
  ASSERT_EQ(bytes.size(), 3u * 412);
  const uint8_t* r = bytes.data() + 2 * 412;
  // Bits 1 and 3: 2 + 8 = 0x0A.
  EXPECT_EQ(r[348], 0x0A);  // NoBox and RestoreMusic
  EXPECT_EQ(r[349], 0);     // the empty choice 0 leaves the high byte of word 174 clear
  EXPECT_EQ(r[343] | (r[344] << 8), 0xFFFD);
  EXPECT_EQ(r[307] | (r[308] << 8), 0xFFF9);

  TextBox back;
  LoadTextBox(back, 2);
  box.Lines[7].resize(38);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(back.Lines[i], box.Lines[i]);
  EXPECT_EQ(back.InsteadBox, -7);
  EXPECT_EQ(back.HeroSwap, -3);
  EXPECT_EQ(back.Door, 12);
  EXPECT_EQ(back.NoBox, -1);
  EXPECT_EQ(back.RestoreMusic, -1);
  EXPECT_EQ(back.ChoiceText[1], "Maybe");
  EXPECT_EQ(back.ChoiceTag[0], 300);
  // Shrink and PortraitPal were not assigned above: their -1 comes from ClearTextBox and has
  // passed through the file.
  EXPECT_EQ(back.Shrink, -1);
  EXPECT_EQ(back.PortraitPal, -1);
  EXPECT_EQ(back.PortraitType, 3);
  EXPECT_EQ(back.PortraitY, -2);
  EXPECT_EQ(back.Sound, 9);
}

// Loading and saving a record changes nothing that is not clamped by the table,
// out-of-range colours and styles included.
TEST_F(TextBoxRecords, LoadAndSaveKeepsTheStoredBytes) {
  setbinsize(BINSIZE_SAY, 412);
  // Record 0 is the input and record 1 the output. Each round writes record 1 back as zeros first,
  // so an earlier round's output cannot pass for this one's.
  std::vector<uint8_t> bytes(2 * 412, 0);
  for (int colour : {300, -3, 32767}) {
    SCOPED_TRACE(colour);
    std::vector<uint8_t> rec(412, 0);
    put_text(rec, 0, "Hello");
    put_word(rec, 386, -2);      // VertPos
    put_word(rec, 390, colour);  // TextColour
    put_word(rec, 392, 999);     // BoxStyle
    put_word(rec, 394, -4);      // Backdrop
    put_word(rec, 410, 12);      // Sound
    std::copy(rec.begin(), rec.end(), bytes.begin());
    write_file(game_prefix + ".say", bytes);
    TextBox box;
    LoadTextBox(box, 0);
    SaveTextBox(box, 1);
    std::vector<uint8_t> after = read_file(game_prefix + ".say");
    ASSERT_EQ(after.size(), 2u * 412);
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 412, after.end()), rec);
  }
}

TEST(TextBoxHeight, ByShrinkOrByTheLastFilledLine) {
  struct Case {
    int shrink, last_line;  // last_line -1: an empty box
    int want;
  } cases[] = {{5, -1, 68}, {0, 3, 88}, {-1, -1, 88}, {-1, 0, 16}, {-1, 1, 32}, {-1, 2, 40}, {-1, 7, 90}};
  for (const Case& c : cases) {
    TextBox box;
    box.Shrink = c.shrink;
    // Lines of spaces count as empty, so the box stays blank until one line gets an x.
    for (int i = 0; i < 8; ++i) box.Lines[i] = "   ";
    if (c.last_line >= 0) box.Lines[c.last_line] = " x ";
    EXPECT_EQ(textbox_box_height(box), c.want) << c.shrink << " " << c.last_line;
  }
}

}  // namespace
