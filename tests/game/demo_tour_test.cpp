// The demo's guide (tools/demo/map0.txt, left of the Slime's keeper) runs the
// tour script, played through the game runner with the keys a player would
// press, each once its step is on the page: the guide's box; the Slime's
// fight, won by strikes, and the box the script picks by the result; the hut,
// its items screen and the market; the save into slot 2 and its box; back on
// the field a second guide walks and the camera looks west and back; the last
// box, and the load of slot 2 that puts the party back in the hut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/npcs.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/textbox_state.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "menus/saved_games.h"
#include "script/script_variables.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/test_support.h"

namespace {

constexpr int GUIDE_DEF = 11;       // its definition on the start map
constexpr int GUIDE_INSTANCE = 11;  // the twelfth NPC placed there
constexpr int RESULT_GLOBAL = 5;    // where the script keeps the battle's result
constexpr int LINES_SHOWN = 12;     // frames after which a box shows all its lines

// The captions each step puts on the page (box text starts 8 pixels in, 7 down).
enum Caption { GUIDE_BOX, WON_BOX, AUTOSORT, MARKET, SAVED_BOX, LOAD_BOX, CAPTIONS };

TextLine caption_line(Caption c) {
  switch (c) {
    case GUIDE_BOX: return {"I am the guide. Let me show you round:", 8, 7, uicolors[UI_TEXT], true};
    case WON_BOX: return {"Well fought! The Slime is gone.", 8, 7, uicolors[UI_TEXT], true};
    case AUTOSORT: return {"AUTOSORT", 116, 12, uicolors[UI_CAPTION], false};  // the items screen
    case MARKET: return {"Market", 136, 85, uicolors[UI_TEXT], true};        // the shop's name
    case SAVED_BOX: return {"Your game is saved in slot 2.", 8, 7, uicolors[UI_TEXT], true};
    case LOAD_BOX: return {"Now the game in slot 2 is loaded:", 8, 7, uicolors[UI_TEXT], true};
    default: return {};
  }
}

// What one frame showed.
struct Seen {
  int map = 0, x = 0, y = 0, camera_x = 0;
  int box = -1;           // the text box shown, -1 none
  int result = 0;         // the script's global for the battle result
  int copy_x = -1;        // the second guide's x, -1 while there is none
  int saved_slot = -1;    // the first slot of the saved-game file holding a game, -1 none
  bool caption[CAPTIONS] = {};
};

// The x of a shown NPC of the guide's definition other than the placed guide.
int guide_copy_x() {
  for (int i = 0; i < static_cast<int>(std::size(npc_instances)); ++i)
    if (i != GUIDE_INSTANCE && npc_instances[i].id == GUIDE_DEF + 1) return npc_instances[i].x;
  return -1;
}

constexpr int SAVE_SLOTS = 32, SAVED_GAME_MARK = 3;  // a slot holding a game starts with the mark

int first_saved_slot() {
  for (int slot = 0; slot < SAVE_SLOTS; ++slot)
    if (save_slot_word(slot) == SAVED_GAME_MARK) return slot;
  return -1;
}

// The keys of the tour so far, played from a new game in a fresh runner.
class Tour {
 public:
  explicit Tour(const TempDir& dir) : dir_(dir) { write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE)); }

  void press(int frame, int key) { keys_.push_back({frame, key}); }

  // Plays n frames; seen(f) is then what frame f showed.
  void play(int n) {
    std::remove(dir_.file("demo.sav").c_str());
    run_ = std::make_unique<GameRunner>();
    run_->package(dir_.file("demo.rpg"));
    for (auto [frame, key] : keys_) run_->press_at(frame, key);
    seen_.assign(static_cast<size_t>(n) + 1, Seen{});
    const std::string save = dir_.file("demo.sav");
    run_->each_frame([this, save](int f) {
      if (f >= static_cast<int>(seen_.size())) return;
      Seen& s = seen_[static_cast<size_t>(f)];
      s.map = current_map.map;
      s.x = caterpillar_x[0];
      s.y = caterpillar_y[0];
      s.camera_x = camera.x;
      s.box = textbox_state.shown ? textbox_state.box_id : -1;
      s.result = script_globals[RESULT_GLOBAL];
      s.copy_x = current_map.map == 0 ? guide_copy_x() : -1;
      // The file is read once it is there: the tour saves once.
      const int before = f > 1 ? seen_[static_cast<size_t>(f) - 1].saved_slot : -1;
      s.saved_slot = before >= 0 || !file_present(save) ? before : first_saved_slot();
      for (int c = 0; c < CAPTIONS; ++c)
        s.caption[c] = shows_text(test_backend.pages.back(), caption_line(static_cast<Caption>(c)));
    });
    run_->run_frames(n);
  }

  // The first frame from `from` on (of the last play) for which the test holds; 0 none.
  int first(int from, const std::function<bool(const Seen&)>& test) const {
    for (int f = std::max(from, 1); f < static_cast<int>(seen_.size()) && f <= run_->frames(); ++f)
      if (test(seen_[static_cast<size_t>(f)])) return f;
    return 0;
  }
  int first_caption(int from, Caption c) const {
    return first(from, [c](const Seen& s) { return s.caption[c]; });
  }
  const Seen& seen(int f) const { return seen_.at(static_cast<size_t>(f)); }

 private:
  const TempDir& dir_;
  std::vector<std::pair<int, int>> keys_;
  std::unique_ptr<GameRunner> run_;
  std::vector<Seen> seen_;
};

constexpr int LIMIT = 900;  // frames any play lasts

// Enter on the title, then along the top row and down the fifth column to the
// guide's right, facing it; returns the frame of the use key that talks to it.
int to_the_guide(Tour& t) {
  t.press(10, SC_ENTER);
  int frame = 14;
  for (int i = 0; i < 5; ++i, frame += 7) t.press(frame, SC_RIGHT);
  for (int i = 0; i < 2; ++i, frame += 7) t.press(frame, SC_DOWN);
  t.press(frame, SC_LEFT);  // the guide stands in the way: the hero only turns
  t.press(frame + 5, SC_SPACE);
  return frame + 5;
}

// The use key every third frame from `from` to before `until`: it closes the
// guide's box, strikes the Slime and closes the victory messages.
void strike(Tour& t, int from, int until) {
  for (int f = from; f < until; f += 3) t.press(f, SC_SPACE);
}

TEST(DemoTour, TheGuidesTourPlaysThroughTheGamesFlow) {
  TempDir dir;
  // A first play finds when the battle is over: the map is back with the box
  // of the result.
  Tour probe(dir);
  const int talk = to_the_guide(probe);
  probe.play(LIMIT);
  const int guide_box = probe.first_caption(talk, GUIDE_BOX);
  ASSERT_GT(guide_box, 0) << "no guide's box";
  EXPECT_EQ(probe.seen(guide_box).box, 12);
  const int fight = guide_box + LINES_SHOWN;
  strike(probe, fight, fight + 600);
  // The strikes go on past the battle into the market's buy screen; Esc leaves
  // it, so the run does not end inside a screen that holds the party's pictures.
  for (int f = fight + 610; f < LIMIT; f += 10) probe.press(f, SC_ESC);
  probe.play(LIMIT);
  EXPECT_EQ(probe.seen(fight - 1).box, 12) << "the box waited for the use key";
  const int won = probe.first_caption(fight, WON_BOX);
  ASSERT_GT(won, 0) << "no box for a battle won";
  EXPECT_EQ(probe.seen(won).result, 1) << "the script read the result";
  EXPECT_EQ(probe.seen(won).x, probe.seen(guide_box).x) << "the battle ends where the party talked";
  EXPECT_EQ(probe.seen(won).y, probe.seen(guide_box).y);

  // The tour with only the strikes the battle took, each later key once its step is seen.
  Tour played(dir);
  to_the_guide(played);
  strike(played, fight, won);
  played.press(won + LINES_SHOWN, SC_SPACE);  // closes the result's box: the hut's items screen opens
  played.play(LIMIT);
  ASSERT_EQ(played.first_caption(fight, WON_BOX), won) << "the same battle";
  const int items = played.first_caption(won, AUTOSORT);
  ASSERT_GT(items, 0) << "no items screen";
  EXPECT_EQ(played.seen(items).map, 1) << "the teleport into the hut came first";
  EXPECT_EQ(played.seen(items).x, 7 * 20);
  EXPECT_EQ(played.seen(items).y, 7 * 20);

  played.press(items + 4, SC_ESC);  // the market opens
  played.play(LIMIT);
  const int market = played.first_caption(items + 4, MARKET);
  ASSERT_GT(market, 0) << "no market after the items screen";
  EXPECT_TRUE(played.seen(items + 4).caption[AUTOSORT]) << "the items screen waited for its key";
  EXPECT_EQ(played.seen(market).saved_slot, -1) << "nothing saved before the shop closed";

  played.press(market + 4, SC_ESC);  // the save, and its box
  played.play(LIMIT);
  const int saved_box = played.first_caption(market + 4, SAVED_BOX);
  ASSERT_GT(saved_box, 0) << "no box after the save";
  EXPECT_EQ(played.seen(saved_box).saved_slot, 1) << "slot 2 written, the first to be";
  EXPECT_EQ(played.seen(saved_box).map, 1);

  // The use key: back on the field, the second guide walks three tiles, the
  // camera pans four tiles west and back, then the last box.
  played.press(saved_box + LINES_SHOWN, SC_SPACE);
  played.play(LIMIT);
  const int load_box = played.first_caption(saved_box + LINES_SHOWN, LOAD_BOX);
  ASSERT_GT(load_box, 0) << "no last box";
  const int field = played.first(saved_box, [](const Seen& s) { return s.map == 0; });
  ASSERT_GT(field, 0);
  EXPECT_EQ(played.seen(field).x, 14 * 20);
  EXPECT_EQ(played.seen(field).y, 5 * 20);
  const int walked = played.first(field, [](const Seen& s) { return s.copy_x == 18 * 20; });
  ASSERT_GT(walked, 0) << "the second guide did not walk three tiles";
  EXPECT_GT(played.first(field, [](const Seen& s) { return s.copy_x > 15 * 20 && s.copy_x < 18 * 20; }), 0)
      << "walked, not put";
  const int camera_home = played.seen(walked).camera_x;
  const int west = played.first(walked, [](const Seen& s) { return s.camera_x == 0; });
  ASSERT_GT(west, 0) << "the camera did not pan west";
  EXPECT_EQ(camera_home, 4 * 20) << "the field's east: the camera at the map's right edge";
  const int panning = played.first(field, [&](const Seen& s) { return s.camera_x != camera_home; });
  EXPECT_GT(panning, walked) << "the pan waited for the walk";
  EXPECT_GT(played.seen(panning).camera_x, 0) << "panned, not put";
  const int returning = played.first(west, [&](const Seen& s) { return s.camera_x != 0; });
  EXPECT_GT(played.seen(returning).camera_x, 0);
  EXPECT_LT(played.seen(returning).camera_x, camera_home) << "panned back, not put";
  EXPECT_EQ(played.seen(load_box).camera_x, camera_home) << "the camera back before the last box";

  played.press(load_box + LINES_SHOWN, SC_SPACE);  // the load
  played.play(LIMIT);
  const int loaded = played.first(load_box + LINES_SHOWN, [](const Seen& s) { return s.map == 1; });
  ASSERT_GT(loaded, 0) << "slot 2 was not loaded";
  const Seen& back = played.seen(std::min(loaded + 20, LIMIT));
  EXPECT_EQ(back.map, 1);
  EXPECT_EQ(back.x, 7 * 20) << "where the game was saved";
  EXPECT_EQ(back.y, 7 * 20);
  EXPECT_EQ(back.box, -1);
}

}  // namespace
