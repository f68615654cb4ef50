// Scripts building slices through handles, run as assembled scripts in a game
// tree: handles and their checks, the tree, layout and hit tests, sprites,
// rectangles and texts, and what a script may not do to the game's own slices.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "platform/platform.h"
#include "script/plot_slices.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_types.h"
#include "tests/commands/world_command_fixture.h"

namespace {

class SliceCommands : public WorldCommandTest {
 protected:
  // The slice module is set up first, then the game's own tree, whose layers the tests reach
  // through GameSlices. Containers made by scripts land under its ScriptLayer.
  SliceCommands() {
    SetupSliceModule();
    SetupGameSlices();
  }
  // The value of an expression in a script of its own.
  int eval(const std::string& expr) {
    // eval and run draw from the same counter, so no two scripts in a test share an id. Handles
    // live on between these scripts, which is why one call can use what an earlier one made.
    run_statement(next_id_++, "(set g1 " + expr + ")");
    return script_globals[1];
  }
  void run(const std::string& statements) { run_statement(next_id_++, statements); }
  // The handles of a slice's children in order, as "2 3 4".
  static std::string children(int handle) {
    // Follows the sibling links and reads the handle from TableSlot, so it suits children that
    // already have handles, such as those family() makes.
    std::string out;
    for (Slice* c = plotslices[handle]->FirstChild; c; c = c->NextSibling)
      out += (out.empty() ? "" : " ") + std::to_string(c->TableSlot);
    return out;
  }
  // A container (1) with three children (2, 3, 4) at y 30, 10, 20.
  void family() {
    // The handles 1 to 4 are written out, so the table must have those entries free when this is
    // called. The y values run against the child order on purpose, which gives the sorting test
    // something to change.
    run("(cmd 364 100 50) (cmd 364 10 10) (cmd 364 10 10) (cmd 364 10 10)"
        "(cmd 365 2 1) (cmd 365 3 1) (cmd 365 4 1) (cmd 351 2 30) (cmd 351 3 10) (cmd 351 4 20)");
  }
  std::vector<std::string> errors_of(const char* error) const {
    return *error ? std::vector<std::string>{error} : std::vector<std::string>{};
  }

 private:
  int next_id_ = 1;
};

TEST_F(SliceCommands, HandlesAreTheLowestEmptyEntryAndTheTableGrowsBy32) {
  // 64 containers take handles 1 to 64. The table then has 65 entries because entry 0 is never
  // given out, and the next container makes it grow to 97.
  run("(for g2 1 64 1 (set g3 (cmd 364 1 1)))");
  EXPECT_EQ(script_globals[3], 64);
  EXPECT_EQ(plotslices.size(), 65u);
  EXPECT_EQ(eval("(cmd 364 1 1)"), 65);
  EXPECT_EQ(plotslices.size(), 97u);
  // 40 is freed before 3, yet 3 is given out first: the lowest empty entry wins, not the one freed
  // first. Once both holes are filled, numbering goes on at 66.
  run("(cmd 361 40) (cmd 361 3)");
  EXPECT_EQ(eval("(cmd 364 1 1)"), 3);
  EXPECT_EQ(eval("(cmd 364 1 1)"), 40);
  EXPECT_EQ(eval("(cmd 364 1 1)"), 66);
  // A slice found twice keeps its handle.
  const int layer = eval("(cmd 360)");
  EXPECT_EQ(layer, 67);
  EXPECT_EQ(eval("(cmd 360)"), layer);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(SliceCommands, BadHandlesAndWrongTypesAreReportedOnce) {
  // Leaves handle 1 a container, 2 a rectangle, 3 a text, 4 a sprite and 5 an empty entry whose
  // slice was freed. The cases below count on these numbers.
  run("(cmd 364 5 5) (cmd 370 5 5 0) (cmd 421) (cmd 322 0 -1) (cmd 364 1 1) (cmd 361 5)");
  struct Case {
    const char* expr;
    int result;
    const char* error;
  };
  // A number outside the table is invalid, while an empty entry inside it is reported as deleted,
  // so 65 and 5 give different messages. (cmd 439) asks whether a handle is good and so stays
  // silent on both. Some questions answer without a message: (cmd 412) gives -1 for a slice that
  // is no sprite, and (cmd 410) gives 0 for the out-of-range number 3.
  const Case cases[] = {
      {"(cmd 352 1)", 5, ""},
      {"(cmd 352 0)", 0, "Scripterr(5): slicewidth: invalid slice handle 0"},
      {"(cmd 352 65)", 0, "Scripterr(5): slicewidth: invalid slice handle 65"},
      {"(cmd 352 5)", 0, "Scripterr(5): slicewidth: slice handle 5 has already been deleted"},
      {"(cmd 361 5)", 0, "Scripterr(2): freeslice: slice handle 5 has already been deleted"},
      {"(cmd 439 5)", 0, ""},
      {"(cmd 439 65)", 0, ""},
      {"(cmd 439 2)", 1, ""},
      {"(cmd 374 1)", 0, "Scripterr(5): getrectstyle: slice handle 1 is not a rect"},
      {"(cmd 423 2)", 0, "Scripterr(5): gettextcolor: slice handle 2 is not text"},
      {"(cmd 346 3)", 0, "Scripterr(5): getspriteframe: slice handle 3 is not a sprite"},
      {"(cmd 412 3)", -1, ""},
      {"(cmd 412 4)", 0, ""},
      {"(cmd 372 4 9)", 0, "Scripterr(5): setslicewidth: slice handle 4 is not resizeable"},
      {"(cmd 372 3 9)", 0, "Scripterr(5): setslicewidth: text slice handle 3 cannot be resized unless wrap is enabled"},
      {"(cmd 323 2)", 0, "Scripterr(5): free sprite: slice 2 is a Rectangle"},
      {"(cmd 446 2 2)", 0, "Scripterr(2): moveslicebelow: tried to move a slice below itself"},
      {"(cmd 447 2 2)", 0, "Scripterr(2): movesliceabove: tried to move a slice above itself"},
      {"(cmd 419 1 3)", 0, "Scripterr(4): sliceedgex: invalid edge 3"},
      {"(cmd 410 1 3)", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.expr), c.result) << c.expr;
    // Comparing the whole list also catches a second message for the same mistake.
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.expr;
  }
  EXPECT_NE(plotslices[2], nullptr);  // the refused freesprite kept the rectangle
  const int layer = eval("(cmd 360)");
  eval("(cmd 361 " + std::to_string(layer) + ")");
  // errors_of copies the text into its own string, so the pointer into the temporary message is
  // only needed during this statement.
  EXPECT_EQ(script_errors(), errors_of(("Scripterr(5): free slice: cannot free Special slice " +
                                        std::to_string(layer)).c_str()));
  EXPECT_EQ(plotslices[layer], GameSlices.ScriptLayer);
}

TEST_F(SliceCommands, WalkingTheTree) {
  family();
  struct Case {
    const char* expr;
    int result;
  };
  // Children are indexed from 0, so index 2 is slice 4 and index 3 is past the end. A missing
  // relative reads as 0, which is never a valid handle: 4 has no next sibling and 2 has no child.
  // A slice does not count as its own child, as (cmd 366 1 1) shows.
  const Case cases[] = {
      {"(cmd 362 1)", 2}, {"(cmd 404 1)", 4}, {"(cmd 436 1)", 3},  {"(cmd 448 1 0)", 2},
      {"(cmd 448 1 2)", 4}, {"(cmd 448 1 3)", 0}, {"(cmd 363 2)", 3},  {"(cmd 408 2)", 0},
      {"(cmd 363 4)", 0}, {"(cmd 435 3)", 1},   {"(cmd 366 2 1)", 1}, {"(cmd 366 1 2)", 0},
      {"(cmd 366 1 1)", 0}, {"(cmd 369 1)", 1},  {"(cmd 371 1)", 0},  {"(cmd 362 2)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.result) << c.expr;
  // The container was made under the script layer: its parent gets a handle now.
  EXPECT_EQ(plotslices[eval("(cmd 435 1)")], GameSlices.ScriptLayer);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(SliceCommands, ReorderingAndSortingChildren) {
  struct Case {
    const char* statements;
    const char* order;
  };
  // Each row starts from the order 2 3 4. (cmd 402) moves a slice to the end of the list and (cmd
  // 403) to its start; (cmd 446) puts the first slice just before the second and (cmd 447) just
  // after it. Sorting by y puts 10, 20, 30 in order, which is 3 4 2. With keys 1, 1, 0 slice 4
  // comes first, and 2 stays before 3 because their keys are equal.
  const Case cases[] = {
      {"(cmd 402 4)", "2 3 4"},          {"(cmd 403 2)", "2 3 4"},
      {"(cmd 402 2)", "3 4 2"},          {"(cmd 403 4)", "4 2 3"},
      {"(cmd 446 4 2)", "4 2 3"},        {"(cmd 447 2 4)", "3 4 2"},
      {"(cmd 447 2 3)", "3 2 4"},        {"(cmd 405 1)", "3 4 2"},
      {"(cmd 406 2 1) (cmd 406 3 1) (cmd 406 4 0) (cmd 407 1 0)", "4 2 3"},
  };
  for (const Case& c : cases) {
    family();
    run(c.statements);
    EXPECT_EQ(children(1), c.order) << c.statements;
    EXPECT_TRUE(script_errors().empty()) << c.statements;
    // Freeing the container frees its children too. That empties entries 1 to 4, so the next
    // family() gets the same handles again.
    run("(cmd 361 1)");
  }
  family();
  run("(cmd 406 2 5) (cmd 406 3 5) (cmd 406 4 5) (cmd 407 1 1)");
  EXPECT_EQ(children(1), "2 3 4");  // equal keys keep their order
  // Slice 2 was given the key 5, but reads 0 after this sort, whose last argument is 1 where the
  // sort in the table above passes 0.
  EXPECT_EQ(eval("(cmd 409 2)"), 0);
  // Allowing this would close the parent links into a loop, so it has to be refused with the
  // container left where it was.
  run("(cmd 365 1 3)");  // a parent under its own child
  EXPECT_EQ(plotslices[1]->Parent, GameSlices.ScriptLayer);
  EXPECT_FALSE(script_errors().empty());
}

TEST_F(SliceCommands, LayoutFieldsAreStoredAsGiven) {
  run("(cmd 364 10 10) (cmd 370 10 10 0) (cmd 421)");
  struct Case {
    const char* set;
    const char* get;
    int value;
  };
  // Negative and extreme sizes and positions must come back unclamped, while the fill switch
  // stores any non-zero value as 1. Order matters in two places: the height of rectangle 2 is set
  // before it starts filling, since a filling slice cannot be resized, and text 3 gets wrapping
  // before its width is set.
  const Case cases[] = {
      {"(cmd 350 1 2147483647)", "(cmd 348 1)", INT_MAX}, {"(cmd 351 1 -2147483648)", "(cmd 349 1)", INT_MIN},
      {"(cmd 372 1 -5)", "(cmd 352 1)", -5},               {"(cmd 373 2 2147483647)", "(cmd 353 2)", INT_MAX},
      {"(cmd 392 1 -7)", "(cmd 393 1)", -7},               {"(cmd 394 1 8)", "(cmd 395 1)", 8},
      {"(cmd 396 1 9)", "(cmd 397 1)", 9},                 {"(cmd 398 1 2147483647)", "(cmd 399 1)", INT_MAX},
      {"(cmd 411 1 2 77)", "(cmd 410 1 2)", 77},           {"(cmd 400 2 5)", "(cmd 401 2)", 1},
      {"(cmd 417 1 0)", "(cmd 418 1)", 0},                 {"(cmd 426 3 5) (cmd 372 3 40)", "(cmd 352 3)", 40},
  };
  for (const Case& c : cases) {
    run(c.set);
    EXPECT_EQ(eval(c.get), c.value) << c.set;
    EXPECT_TRUE(script_errors().empty()) << c.set;
  }
  // A filling rectangle keeps its width until it stops filling.
  run("(cmd 372 2 33)");
  // Rectangle 2 is still filling from the (cmd 400 2 5) row of the table.
  EXPECT_EQ(script_errors(), errors_of("Scripterr(5): setslicewidth: slice handle 2 cannot be resized while filling parent"));
  run("(cmd 400 2 0) (cmd 372 2 33)");
  EXPECT_EQ(eval("(cmd 352 2)"), 33);
}

TEST_F(SliceCommands, ScreenPositionsEdgesAndHitTests) {
  // 1 at 20,10 (100 x 50); 2, 3, 4 inside it, 2 and 3 both under the screen point 35,35.
  run("(cmd 364 100 50) (cmd 364 30 30) (cmd 364 30 30) (cmd 364 30 30)"
      "(cmd 365 2 1) (cmd 365 3 1) (cmd 365 4 1) (cmd 350 1 20) (cmd 351 1 10)"
      "(cmd 350 3 10) (cmd 351 3 20) (cmd 350 4 60) (cmd 354 4 1) (cmd 356 4 2) (cmd 357 4 1)");
  struct Case {
    const char* expr;
    int result;
  };
  // The screen position is that of the anchor point, not the left edge. Slice 4 is aligned to the
  // middle of 1 and anchored at its own right edge, so its x is 20 + 50 + 60 = 130 while its left
  // edge is at 100. Right edges are exclusive: slice 1 spans 20 to 119, so x 120 misses. Matches
  // under a point are numbered from 0 in child order, giving 2, then 3, then 0 for none. A search
  // for slices touching 2 leaves out 2 itself.
  const Case cases[] = {
      {"(cmd 367 1)", 20},         {"(cmd 368 3)", 30},         {"(cmd 367 4)", 20 + 50 + 60},
      {"(cmd 368 4)", -5 + 15},    {"(cmd 419 4 0)", 60 - 30},  {"(cmd 419 4 1)", 60 - 15},
      {"(cmd 420 4 2)", 0 - 15 + 30}, {"(cmd 384 1 20 10)", 1}, {"(cmd 384 1 120 10)", 0},
      {"(cmd 385 2 3)", 1},        {"(cmd 385 3 4)", 0},        {"(cmd 386 1 3)", 1},
      {"(cmd 386 2 1)", 0},        {"(cmd 433 1 35 35 -1 0)", 2}, {"(cmd 433 1 35 35 0 0)", 2},
      {"(cmd 433 1 35 35 1 0)", 3}, {"(cmd 433 1 35 35 2 0)", 0}, {"(cmd 434 1 2 -1 0)", 1},
      {"(cmd 434 1 2 0 0)", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.result) << c.expr;
  // From the script layer, with and without descending into 1.
  const std::string layer = std::to_string(eval("(cmd 360)"));
  // The script layer has only slice 1 as a direct child, so the search finds 3 only when it may
  // look inside 1.
  EXPECT_EQ(eval("(cmd 433 " + layer + " 35 35 -1 1)"), 3);
  EXPECT_EQ(eval("(cmd 433 " + layer + " 35 35 -1 0)"), 1);
  run("(cmd 350 3 500) (cmd 387 3 1)");  // clamped back inside 1
  // Slice 1 is 100 wide and slice 3 is 30, so the furthest x that keeps 3 inside is 70.
  EXPECT_EQ(eval("(cmd 348 3)"), 70);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(SliceCommands, SpritesLoadReplaceFlipAndClone) {
  // Sets the highest picture number for two kinds of sprite: 2 for kind 0 and 4 for kind 5. That
  // makes 3 the first number that loading a hero sprite must refuse.
  gen[sprite_kinds[0].last_set_gen] = 2;
  gen[sprite_kinds[5].last_set_gen] = 4;
  EXPECT_EQ(eval("(cmd 322 3 -1)"), 0);
  EXPECT_EQ(script_errors(), errors_of("Scripterr(4): loadherosprite: invalid sprite number 3"));
  // A refused load must not leave an empty sprite behind in the tree.
  EXPECT_EQ(GameSlices.ScriptLayer->NumChildren, 0);
  EXPECT_EQ(eval("(cmd 322 2 5)"), 1);
  struct Case {
    const char* expr;
    int result;
  };
  // The rows run in order on one sprite and build on each other. The last ones change its picture
  // to kind 5, number 4, and the horizontal flip set earlier must survive that.
  const Case cases[] = {
      {"(cmd 413 1)", 2},  {"(cmd 414 1)", 5}, {"(cmd 412 1)", 0}, {"(cmd 347 1)", sprite_kinds[0].frames},
      {"(cmd 388 1 1)", 0}, {"(cmd 390 1)", 1}, {"(cmd 414 1)", -1}, {"(cmd 391 1)", 0},
      {"(cmd 328 1 1)", 0}, {"(cmd 346 1)", 1}, {"(cmd 326 1 3)", 0}, {"(cmd 414 1)", 3},
      {"(cmd 332 1 4 7)", 0}, {"(cmd 412 1)", 5}, {"(cmd 413 1)", 4}, {"(cmd 390 1)", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.expr), c.result) << c.expr;
    EXPECT_TRUE(script_errors().empty()) << c.expr;
  }
  // The original is moved away first, so that a copy at 0,0 shows that the position is not carried
  // over.
  run("(cmd 324 1 40 50) (set g2 (cmd 345 1))");
  const int copy = script_globals[2];
  // Stops the test here if cloning gave 0, or the original's own handle, before the entry is read.
  ASSERT_GT(copy, 1);
  const Slice* c = plotslices[copy];
  const SpriteSliceData* d = static_cast<const SpriteSliceData*>(c->SliceData);
  EXPECT_EQ(c->X, 0);
  EXPECT_EQ(c->Y, 0);
  // The stored flag for true is -1, although (cmd 390) hands scripts a 1 for it.
  EXPECT_EQ(d->FlipHoriz, -1);
  EXPECT_EQ(d->Record, 4);
  EXPECT_EQ(d->FrameNum, 1);
  EXPECT_EQ(c->Parent, GameSlices.ScriptLayer);
  // A text is no sprite: the scene tree refuses it.
  run("(set g3 (cmd 421)) (cmd 332 g3 0 -1)");
  ASSERT_EQ(script_errors().size(), 1u);
  EXPECT_NE(script_errors()[0].find("as a sprite"), std::string::npos) << script_errors()[0];
  run("(cmd 323 1)");
  // Freeing must also clear the table entry, or the handle would point at a slice that no longer
  // exists.
  EXPECT_EQ(plotslices[1], nullptr);
}

TEST_F(SliceCommands, RectanglesAndTexts) {
  run("(cmd 370 10 10 3) (cmd 421)");
  plotstrings[4].text = "hello";
  struct Case {
    const char* statements;
    const char* expr;
    int result;
    const char* error;
  };
  // The rows share rectangle 1 and text 2, so a refused value is checked against what an earlier
  // row stored: after 256 is refused, the colour still reads 41. An empty statement only reads the
  // current state, and the expression "0" stands where there is nothing to read.
  const Case cases[] = {
      {"", "(cmd 374 1)", 3, ""},
      {"(cmd 375 1 15)", "(cmd 374 1)", 3, "Scripterr(4): setrectstyle: invalid style 15"},
      {"(cmd 379 1 40)", "(cmd 378 1)", 40, ""},
      {"", "(cmd 374 1)", -1, ""},  // a colour cancels the style
      {"(cmd 377 1 41)", "(cmd 376 1)", 41, ""},
      {"(cmd 377 1 256)", "(cmd 376 1)", 41, "Scripterr(4): setrectfgcol: invalid fgcol 256"},
      {"(cmd 381 1 -2)", "(cmd 380 1)", -2, ""},
      {"(cmd 383 1 1)", "(cmd 382 1)", 1, ""},
      {"(cmd 383 1 3)", "(cmd 382 1)", 1, "Scripterr(4): setrecttrans: invalid transparency 3"},
      {"(cmd 375 2 1)", "0", 0, "Scripterr(5): setrectstyle: Text is not a rect"},
      {"(cmd 424 2 7)", "(cmd 423 2)", 7, ""},
      {"(cmd 424 2 256)", "(cmd 423 2)", 7, "Scripterr(4): settextcolor: invalid color 256"},
      {"(cmd 429 2 9)", "(cmd 428 2)", 9, ""},
      {"(cmd 426 2 5)", "(cmd 425 2)", 1, ""},
      {"(cmd 431 2 1)", "(cmd 430 2)", 1, ""},
      {"(cmd 422 2 32)", "0", 0, "Scripterr(4): setslicetext: invalid string ID 32"},
  };
  for (const Case& c : cases) {
    // A row without statements runs nothing before its errors are collected, so messages left from
    // the row before have to go first.
    log.clear();
    if (*c.statements) run(c.statements);
    // Taken before eval runs another script, so that the list belongs to the row's statements
    // alone.
    std::vector<std::string> errors = script_errors();
    EXPECT_EQ(eval(c.expr), c.result) << c.statements << " " << c.expr;
    EXPECT_EQ(errors, errors_of(c.error)) << c.statements;
  }
  run("(cmd 422 2 4)");
  plotstrings[4].text = "changed later";
  // The slice took the text as it was when (cmd 422) ran. Changing the plot string afterwards must
  // not reach it.
  EXPECT_EQ(static_cast<const TextSliceData*>(plotslices[2]->SliceData)->Text, "hello");
  // A refused style still gives the rectangle.
  EXPECT_EQ(eval("(cmd 370 1 1 15)"), 3);
}

// The game's own slices can be found and read, but not freed or moved, nor a
// script's container that holds one.
TEST_F(SliceCommands, TheGamesOwnSlicesAreNotFreedOrMoved) {
  // Made directly through the slice code, so it belongs to the game, and given a lookup code by
  // which the script below can find it.
  Slice* portrait = NewSliceByType(SL_SPRITE, GameSlices.TextboxLayer, SL_TEXTBOX_PORTRAIT);
  // The finds must come before the two containers, as the asserts below tie these globals to the
  // map root, the first map layer and the portrait. g5 and g6 are slices the script owns.
  run("(set g2 (cmd 437 -100008 0)) (set g3 (cmd 437 -101000 0)) (set g4 (cmd 437 -100002 0))"
      "(set g5 (cmd 364 10 10)) (set g6 (cmd 364 10 10))");
  const std::string maproot = std::to_string(script_globals[2]), layer0 = std::to_string(script_globals[3]),
                    pic = std::to_string(script_globals[4]), mine = std::to_string(script_globals[5]),
                    holder = std::to_string(script_globals[6]);
  ASSERT_EQ(plotslices[script_globals[3]], GameSlices.MapLayer[0]);
  ASSERT_EQ(plotslices[script_globals[4]], portrait);
  Slice* lent = NewSliceByType(SL_RECTANGLE, plotslices[script_globals[6]], 0);  // the game's, under a script's container
  // Tries freeing, moving to another parent and reordering on the game's slices. The last two rows
  // use the script's own holder instead, which must be refused because freeing or moving it would
  // take the lent rectangle along.
  const std::string statements[] = {
      "(cmd 361 " + layer0 + ")",        "(cmd 361 " + maproot + ")",          "(cmd 323 " + pic + ")",
      "(cmd 365 " + layer0 + " " + mine + ")", "(cmd 402 " + layer0 + ")",      "(cmd 403 " + pic + ")",
      "(cmd 446 " + maproot + " " + mine + ")", "(cmd 447 " + pic + " " + mine + ")", "(cmd 361 " + holder + ")",
      "(cmd 365 " + holder + " " + mine + ")",
  };
  for (const std::string& s : statements) {
    run(s);
    ASSERT_EQ(script_errors().size(), 1u) << s;
    EXPECT_NE(script_errors()[0].find("Scripterr(4): "), std::string::npos) << s;
    // Only the fixed parts of the message are compared, since the command name and the slice
    // differ from row to row.
    EXPECT_NE(script_errors()[0].find(": invalid game's own slice "), std::string::npos) << s;
  }
  // The messages alone would not show that nothing moved, so the links in the tree are checked as
  // well.
  EXPECT_EQ(GameSlices.MapRoot->Parent, GameSlices.Root);
  EXPECT_EQ(GameSlices.MapRoot->FirstChild, GameSlices.MapLayer[0]);
  EXPECT_EQ(portrait->Parent, GameSlices.TextboxLayer);
  EXPECT_EQ(lent->Parent, plotslices[script_globals[6]]);
  EXPECT_EQ(eval("(cmd 367 " + pic + ")"), portrait->ScreenX);
  // A script's slice may still go under the game's: a map layer, say.
  run("(cmd 365 " + mine + " " + layer0 + ") (cmd 361 " + mine + ")");
  EXPECT_TRUE(script_errors().empty());
  EXPECT_EQ(GameSlices.MapLayer[0]->NumChildren, 0);
}

// A script making slices without end is stopped at the handle limit, told
// once, and what it frees it can make again.
TEST_F(SliceCommands, ScriptsMakeAtMostTheLimitOfSlices) {
  // The clock stands still: making and freeing 131,072 slices can take longer
  // than the half second a tick may run, on a loaded machine or under the
  // sanitizers.
  plat_set_monotonic_clock([] { return 0.0; });
  // The loop ends when creation gives 0. g3 keeps the last good handle, which equals the limit
  // only if the numbers from 1 up were handed out without a gap.
  run("(set g2 1) (while (ne g2 0) (do (set g2 (cmd 364 1 1)) (if (ne g2 0) (then (set g3 g2)))))");
  EXPECT_EQ(script_globals[3], PLOTSLICE_LIMIT);
  EXPECT_EQ(script_errors(), errors_of(("Scripterr(4): createcontainer: invalid number of slices " +
                                        std::to_string(PLOTSLICE_LIMIT + 1)).c_str()));
  EXPECT_EQ(GameSlices.ScriptLayer->NumChildren, PLOTSLICE_LIMIT);
  // The one extra entry is the unused 0. Growing by 32 at a time must not carry the table past it.
  EXPECT_LE(plotslices.size(), static_cast<size_t>(PLOTSLICE_LIMIT) + 1);
  run("(for g2 1 " + std::to_string(PLOTSLICE_LIMIT) + " 1 (cmd 361 g2))");
  EXPECT_EQ(GameSlices.ScriptLayer->NumChildren, 0);
  EXPECT_EQ(eval("(cmd 364 1 1)"), 1);
  // Puts the normal clock back, so that time does not stand still in the tests that run after this
  // one.
  plat_set_monotonic_clock(nullptr);
}

}  // namespace
