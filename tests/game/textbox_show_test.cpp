/*
 * Checks what showing a text box does, from the codes in its lines to the pixels on the page. One
 * test feeds strings straight to embed_text_codes. The others save box records into a temporary
 * game folder, show them with show_textbox, and look at what that leaves in textbox_state, in the
 * slices under the text box layer and in the game's tags and songs. The lines are not all out
 * after showing: animate_textbox has to run seven frames before the box is drawn and presented for
 * the pixel checks. State and slices are global, so the fixture builds and drops them around each
 * test.
 */
#include "game/world/party.h"
#include "game/textbox_show.h"
#include "game/npc_use.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/general_data.h"
#include "data/game_paths.h"
#include "data/textbox.h"
#include "data/uicolors.h"
#include "data/tags.h"
#include "gfx/audio/audio.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// The heroes sit out of id order so that a lookup by id, slot or rank gives different names: H0 is
// hero id 0, found in slot 2 (Ann), P1 is slot 1 (Bob), and C1 is the second occupied slot,
// counting from 0.
TEST(TextCodes, ExpandFromThePartyGlobalsAndPlotStrings) {
  GameStateGuard game_state;
  party_slots[2] = 1;  // hero 0 in slot 2
  hero_names[2] = "Ann";
  party_slots[1] = 5;
  hero_names[1] = "Bob";
  party_slots[0] = 4;
  hero_names[0] = "Cy";
  script_globals[5] = -12;
  plotstrings[3].text = "plot";
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"${H0} and ${P1}", "Ann and Bob"},
      {"${H0}${H4}", "AnnBob"},
      {"${h0}", "Ann"},
      {"${H000}!", "Ann!"},
      {"${H9}|", "|"},  // hero not in the party
      {"${H} x ${P1}", "${H} x ${P1}"},  // no number: runs to the later brace and skips that code
      {"${P40} ${V4096} ${Q1}", "${P40} ${V4096} ${Q1}"},
      {"${P3}.", "."},  // an empty slot
      {"${V5}", "-12"},
      {"${C1} ${C3}.", "Bob ."},  // ranks count occupied slots 0..3
      {"${S3}${S40}", "plot"},
      {"${Hx} ${H-1}", "${Hx} ${H-1}"},
      {"${H0", "${H0"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    embed_text_codes(text, 0);
    EXPECT_EQ(text, c.out) << c.in;
  }
  LogCapture log;
  std::string text = "${S40}";
  embed_text_codes(text, 0);
  EXPECT_TRUE(log.contains("${S#} text box insert: invalid string ID 40"));
  text = "${H0}${H0}${H0}";
  // The second argument limits the expanded text, not the source: "AnnAnnAnn" is cut to 5
  // characters. The 0 passed in the cases above sets no limit.
  embed_text_codes(text, 5);
  EXPECT_EQ(text, "AnnAn");
  plotstrings[3].text.clear();
}

class ShowTextbox : public TempDirTest {
 protected:
  void SetUp() override {
    for (int& g : gen) g = 0;
    gen[GEN_LAST_TEXTBOX] = 20;
    working_folder = dir.path();
    game_prefix = dir.file("game");
    setbinsize(BINSIZE_SAY, 412);
    DefaultUIColors(uicolors);
    SetupSliceModule();
    SetupGameSlices();
    sprite_cache_init();
    pal16_cache_init();
    textbox_state = TextboxState{};
  }
  // The order matters. The portrait goes back before the cache is emptied, since the cache logs
  // sprites that still have references. The state is reset after the slices are destroyed, so it
  // keeps no pointer to a freed box.
  void TearDown() override {
    unload_sprite_with_palette(textbox_state.portrait);
    DestroyGameSlices(0);
    textbox_state = TextboxState{};
    sprite_empty_cache();
    sprite_cache_shutdown();
    working_folder.clear();
    game_prefix.clear();
  }
  static TextBox blank_box() {
    TextBox b;
    ClearTextBox(b);
    return b;
  }
  // Saves box n with an instead condition that holds, leading to another box, or to a script when
  // the number is negative. The line "box n" tells which record was loaded.
  static void instead(int n, int to) {
    TextBox b = blank_box();
    b.InsteadCond = -1;
    b.InsteadBox = to;
    b.Lines[0] = "box " + std::to_string(n);
    SaveTextBox(b, n);
  }
  TestGraphics gfx;
};

TEST_F(ShowTextbox, InsteadBoxesRedirectAndLoopsShowNothing) {
  instead(1, 2);
  instead(2, 1);
  instead(3, 3);
  instead(4, 5);
  TextBox five = blank_box();
  five.Lines[0] = "five";
  SaveTextBox(five, 5);
  instead(6, -7);

  // show_textbox changes its argument to the box it ended on, so it needs a variable: 4 goes in
  // and 5 comes out.
  int n = 4;
  show_textbox(n);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(textbox_state.box_id, 5);
  EXPECT_EQ(textbox_state.shown, -1);
  EXPECT_EQ(textbox_state.box.Lines[0], "five");

  // A box that names itself as its instead box is no loop; it is simply shown.
  n = 3;
  show_textbox(n);
  EXPECT_EQ(textbox_state.box_id, 3);

  // Forgets box 3 but keeps the pointer to its slices, which are still in the tree. The checks
  // after the loop then start from a state with no box shown.
  Slice* kept = textbox_state.box_slice;
  textbox_state = TextboxState{};
  textbox_state.box_slice = kept;
  LogCapture log;
  n = 1;
  show_textbox(n);
  EXPECT_TRUE(log.contains("show_textbox: instead boxes lead from 2 back to 1; no box shown"));
  EXPECT_EQ(textbox_state.shown, 0);
  EXPECT_EQ(textbox_state.box_id, -1);

  used_npc = 4;
  n = 6;
  show_textbox(n);  // starts script 7 instead
  EXPECT_EQ(textbox_state.shown, 0);
  EXPECT_EQ(used_npc, -1);
}

TEST_F(ShowTextbox, EffectsOfShowingAndTheChoiceBoxPlace) {
  TextBox b = blank_box();
  b.Music = 3;
  b.SetTagCond = -1;
  b.SetTag1 = 5;
  b.SetTag2 = -6;
  b.Backdrop = 2;
  b.ChoicesEnabled = -1;
  b.ChoiceText[0] = "Go";
  b.ChoiceText[1] = "Stay here";
  b.VertPos = 20;
  b.Shrink = 0;
  SaveTextBox(b, 7);
  // Tag 6 starts set so that the negative SetTag2 has something to clear. Music is stored one
  // above the song number, so the 3 in the record plays song 2.
  set_tag(6, true);
  current_song = 9;
  int n = 7;
  show_textbox(n);
  EXPECT_EQ(tag_is_set(5), 1);
  EXPECT_EQ(tag_is_set(6), 0);
  EXPECT_EQ(textbox_state.saved_song, 9);
  EXPECT_EQ(current_song, 2);
  EXPECT_EQ(gen[GEN_TEXTBOX_BACKDROP], 2);
  Slice* choice0 = LookupSlice(SL_TEXTBOX_CHOICE0);
  ASSERT_NE(choice0, nullptr);
  Slice* cbox = choice0->Parent;
  EXPECT_EQ(cbox->Y, -68);
  // The longest choice, "Stay here", has 9 characters of 8 pixels, and 10 more make up the sides:
  // 82 in all.
  EXPECT_EQ(cbox->Width, 10 + 8 * 9);
  EXPECT_EQ(cbox->Parent, textbox_state.box_slice);
  EXPECT_EQ(LookupSlice(SL_TEXTBOX_CHOICE1)->Y, 12);
  EXPECT_EQ(LookupSlice(SL_TEXTBOX_PORTRAIT), nullptr);

  // A new box replaces the old one's slices.
  n = 5;
  show_textbox(n);
  EXPECT_EQ(LookupSlice(SL_TEXTBOX_CHOICE0), nullptr);
  EXPECT_EQ(GameSlices.TextboxLayer->NumChildren, 1);
}

TEST_F(ShowTextbox, LinesAreRevealedOneFrameAtATime) {
  TextBox b = blank_box();
  for (int i = 0; i < 8; ++i) b.Lines[i] = "line " + std::to_string(i);
  SaveTextBox(b, 1);
  int n = 1;
  show_textbox(n);
  TextSliceData* text = GetTextSliceData(LookupSlice(SL_TEXTBOX_TEXT));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->LineLimit, -1);
  EXPECT_EQ(text->Text.substr(0, 14), "line 0\nline 1\n");
  // The limit follows the frame count up to 6. The seventh frame sets it to 0, which means no
  // limit, and marks the box fully shown; the drawing tests below run seven frames for that
  // reason.
  for (int frame = 1; frame <= 6; ++frame) animate_textbox();
  EXPECT_EQ(text->LineLimit, 6);
  EXPECT_EQ(textbox_state.fully_shown, 0);
  animate_textbox();
  EXPECT_EQ(text->LineLimit, 0);
  EXPECT_EQ(textbox_state.fully_shown, -1);
}

// Pixels of a colour in a rectangle of a presented page.
int count(const ShownPage& p, int x0, int y0, int w, int h, int colour) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += p.at(x, y) == colour;
  return n;
}

TEST_F(ShowTextbox, AShownBoxOnScreen) {
  int font[1025] = {};
  for (int i = 0; i < 1024; ++i) font[i] = 0xFFFF;  // solid glyphs
  fonts_from_bitmap(font);
  // Each part gets a colour of its own, so a pixel tells what was drawn there: 5 for text, 6 for
  // the choice not selected, 7 and 8 for the flashing one, 2 for background, 3 for edge and 9 for
  // the portrait.
  uicolors[UI_TEXT] = 5;
  uicolors[1] = 6;
  uicolors[3] = 7;
  uicolors[4] = 8;
  uicolors[UI_BOX_BACKGROUND0] = 2;
  uicolors[UI_BOX_EDGE0] = 3;
  for (int s = 0; s < 15; ++s) uicolors[UI_BOX_BORDER0 + s] = 0;
  party_slots[0] = 1;
  hero_names[0] = "Ann";
  script_globals[5] = -12;
  write_file(game_prefix + ".pt8", std::vector<uint8_t>(1250, 0x99));  // one portrait of pixel value 9

  TextBox b = blank_box();
  b.Lines[0] = "Hi ${H0}!";
  b.Lines[1] = "${V5}";
  b.OpaqueBox = -1;
  b.PortraitType = 1;
  // The place is relative to the box, whose corner is at 4,4, so the portrait lands at 254,9. It
  // reaches down to y 58, past the box's last row at 35.
  b.PortraitX = 250;
  b.PortraitY = 5;
  b.ChoicesEnabled = -1;
  b.ChoiceText[0] = "Yes";
  b.ChoiceText[1] = "No";
  SaveTextBox(b, 2);
  int n = 2;
  show_textbox(n);
  EXPECT_EQ(textbox_state.box.Lines[0], "Hi Ann!");
  EXPECT_NE(textbox_state.portrait.sprite, nullptr);
  for (int frame = 0; frame < 7; ++frame) animate_textbox();
  page_clear(0, 0);
  DrawSlice(GameSlices.TextboxLayer, 0);
  page_present(0);
  ASSERT_FALSE(test_backend.pages.empty());
  const ShownPage& shot = test_backend.pages.back();

  // The box: 312 wide at 4,4, two lines tall (32), edge 3 around background 2.
  EXPECT_EQ(shot.at(4, 4), 3);
  EXPECT_EQ(shot.at(315, 35), 3);
  EXPECT_EQ(shot.at(200, 20), 2);
  EXPECT_EQ(shot.at(200, 36), 0);
  // "Hi Ann!" and "-12" from x 8 at y 7 and 17, nothing in colour 5 after them.
  EXPECT_GT(count(shot, 8, 7, 56, 8, 5), 200);
  EXPECT_GT(count(shot, 8, 17, 24, 8, 5), 100);
  // Catches a code left unexpanded: "Hi ${H0}!" has 9 characters and would reach x 79, while "Hi
  // Ann!" ends at 63.
  EXPECT_EQ(count(shot, 72, 5, 170, 30, 5), 0);
  // The portrait at 254,9, 50 by 50, over the box's lower edge.
  EXPECT_EQ(count(shot, 254, 9, 50, 50, 9), 2500);
  EXPECT_EQ(shot.at(253, 20), 2);
  // The choice box centred at 143,104 (34 by 24) with the chosen "Yes" flashing.
  EXPECT_EQ(shot.at(143, 104), 3);
  EXPECT_EQ(shot.at(176, 127), 3);
  EXPECT_EQ(shot.at(145, 125), 2);
  // Which of the two flash colours is showing is read from the slice, not assumed; one more frame
  // must then switch it to the other.
  int yes = GetTextSliceData(LookupSlice(SL_TEXTBOX_CHOICE0))->Col;
  EXPECT_TRUE(yes == 7 || yes == 8);
  EXPECT_GT(count(shot, 148, 106, 24, 8, yes), 100);
  EXPECT_GT(count(shot, 152, 116, 16, 8, 6), 80);
  animate_textbox();
  EXPECT_EQ(GetTextSliceData(LookupSlice(SL_TEXTBOX_CHOICE0))->Col, yes == 7 ? 8 : 7);
}

// The record keeps a stored colour and box style past their ranges; the box is
// drawn with them held to the palette and to the styles.
TEST_F(ShowTextbox, AColourAndStylePastTheirRangesAreDrawnClamped) {
  int font[1025] = {};
  for (int i = 0; i < 1024; ++i) font[i] = 0xFFFF;  // solid glyphs
  fonts_from_bitmap(font);
  uicolors[UI_TEXT] = 5;
  // Backgrounds and edges alternate in the table, hence the step of 2, while borders have a run of
  // their own. All 15 styles get the same colours, so the background check below holds for
  // whichever style is drawn.
  for (int st = 0; st < 15; ++st) {
    uicolors[UI_BOX_BACKGROUND0 + 2 * st] = 1;
    uicolors[UI_BOX_EDGE0 + 2 * st] = 2;
    uicolors[UI_BOX_BORDER0 + st] = 0;
  }
  // Above the range the values are held to 255 and 14, and a negative style becomes 0. A negative
  // colour is not clamped to 0 but falls back to the text colour, so -3 is drawn as 5. The last
  // case is within range and passes unchanged.
  struct Case {
    int stored_colour, drawn_colour, stored_style, drawn_style;
  } cases[] = {{300, 255, 40, 14}, {32767, 255, -1, 0}, {-3, 5, -32768, 0}, {254, 254, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_colour);
    TextBox b = blank_box();
    b.Lines[0] = "Hi";
    b.OpaqueBox = -1;
    b.TextColour = c.stored_colour;
    b.BoxStyle = c.stored_style;
    SaveTextBox(b, 3);
    int n = 3;
    show_textbox(n);
    EXPECT_EQ(textbox_state.box.TextColour, c.stored_colour);
    EXPECT_EQ(textbox_state.box.BoxStyle, c.stored_style);
    EXPECT_EQ(GetTextSliceData(LookupSlice(SL_TEXTBOX_TEXT))->Col, c.drawn_colour);
    EXPECT_EQ(GetRectangleSliceData(textbox_state.box_slice->FirstChild)->Style, c.drawn_style);
    for (int frame = 0; frame < 7; ++frame) animate_textbox();
    page_clear(0, 0);
    DrawSlice(GameSlices.TextboxLayer, 0);
    page_present(0);
    ASSERT_FALSE(test_backend.pages.empty());
    // Two solid glyphs of 8 by 8 cover up to 128 pixels, so 60 leaves room without accepting a
    // missing line.
    EXPECT_GT(count(test_backend.pages.back(), 8, 7, 16, 8, c.drawn_colour), 60);
    EXPECT_EQ(test_backend.pages.back().at(200, 12), 1);  // the style's background
  }
}

TEST_F(ShowTextbox, ClearingGivesThePortraitBackAndForgetsTheBox) {
  party_slots[0] = 1;
  write_file(game_prefix + ".pt8", std::vector<uint8_t>(1250, 0x99));
  TextBox b = blank_box();
  b.PortraitType = 1;
  SaveTextBox(b, 2);
  int n = 2;
  show_textbox(n);
  ASSERT_NE(textbox_state.portrait.sprite, nullptr);

  clear_textbox();
  EXPECT_EQ(textbox_state.portrait.sprite, nullptr);
  EXPECT_EQ(textbox_state.box_id, -1);
  EXPECT_EQ(textbox_state.shown, 0);
  // The capture has to start before the cache is emptied, because that is when a sprite still in
  // use is reported. A cleared pointer alone would not show that the reference was given back.
  LogCapture log;
  sprite_empty_cache();
  EXPECT_FALSE(log.contains("references")) << "the portrait was still held";
}

}  // namespace
