/*
 * Saves slice trees to document nodes and files, loads them back, and checks what survives, in
 * which order, and what bad input leads to. A save writes a slice's common fields, then its type
 * and that type's own fields, then its children; a load goes the other way, into a slice that
 * already exists and may change its type. Owned and Doc hold the trees and documents, so they are
 * freed even when an ASSERT ends a test early. The last tests cover linking and type replacement
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "data/reload.h"
#include "data/uicolors.h"
#include "gfx/pages.h"
#include "slices/grid_menu_slices.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/page_rows.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Deletes the slice and everything below it at the end of the scope. Only top slices go in here: a
// child is freed with its parent and would otherwise be deleted twice.
struct Owned {
  Slice* sl;
  explicit Owned(Slice* s) : sl(s) {}
  ~Owned() { DeleteSlice(sl); }
};

// A document with an unnamed root node. Nodes hung below the root are freed with the document, so
// tests keep plain pointers to them.
struct Doc {
  Document* d = CreateDocument();
  Node* root = nullptr;
  Doc() { SetRootNode(d, root = CreateNode(d, "")); }
  ~Doc() { FreeDocument(d); }
};

// Gives the names in stored order, so a test can pin down the order of the properties and not just
// their presence.
std::vector<std::string> child_names(const Node* n) {
  std::vector<std::string> names;
  for (const Node* c = n->FirstChild; c; c = c->Next) names.push_back(c->Name);
  return names;
}

// Derives the fields from one seed so that mixed-up fields show. Seed 2 gives paddings 3, 4, 5, 6
// and alignments and anchors 2, 0, 1, 2. The flags use 0 and -1, and consecutive seeds switch them
// at different steps: Visible every second, Clip every third, Fill every fourth.
void set_common(Slice* s, int seed) {
  s->X = seed;
  s->Y = -seed;
  s->Width = 100 + seed;
  s->Height = 50 + seed;
  s->Visible = seed % 2 ? -1 : 0;
  s->Clip = seed % 3 ? -1 : 0;
  s->AlignHoriz = seed % 3;
  s->AlignVert = (seed + 1) % 3;
  s->AnchorHoriz = (seed + 2) % 3;
  s->AnchorVert = seed % 3;
  s->PaddingTop = seed + 1;
  s->PaddingLeft = seed + 2;
  s->PaddingRight = seed + 3;
  s->PaddingBottom = seed + 4;
  s->Fill = seed % 4 ? 0 : -1;
}

// The saved fields, their types' saved data and the shape of two trees agree;
// menus and their items load back with default data.
void expect_same(Slice* a, Slice* b) {
  // Guards the reads below. An ASSERT leaves only this call, not the test that made it.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->SliceType, b->SliceType);
  EXPECT_EQ(a->X, b->X);
  EXPECT_EQ(a->Y, b->Y);
  EXPECT_EQ(a->Width, b->Width);
  EXPECT_EQ(a->Height, b->Height);
  EXPECT_EQ(a->Visible, b->Visible);
  EXPECT_EQ(a->Clip, b->Clip);
  EXPECT_EQ(a->AlignHoriz, b->AlignHoriz);
  EXPECT_EQ(a->AlignVert, b->AlignVert);
  EXPECT_EQ(a->AnchorHoriz, b->AnchorHoriz);
  EXPECT_EQ(a->AnchorVert, b->AnchorVert);
  EXPECT_EQ(a->PaddingTop, b->PaddingTop);
  EXPECT_EQ(a->PaddingLeft, b->PaddingLeft);
  EXPECT_EQ(a->PaddingRight, b->PaddingRight);
  EXPECT_EQ(a->PaddingBottom, b->PaddingBottom);
  EXPECT_EQ(a->Fill, b->Fill);
  // These handlers are functions, not saved data. Loading has to install them to suit the type, or
  // the slice would hold grid data but behave like the plain one it was loaded into.
  EXPECT_EQ(a->Draw, b->Draw);
  EXPECT_EQ(a->ChildRefresh, b->ChildRefresh);
  EXPECT_EQ(a->ChildDraw, b->ChildDraw);
  switch (a->SliceType) {
    case SL_RECTANGLE: {
      auto *x = GetRectangleSliceData(a), *y = GetRectangleSliceData(b);
      EXPECT_EQ(x->Style, y->Style);
      EXPECT_EQ(x->FgCol, y->FgCol);
      EXPECT_EQ(x->BgCol, y->BgCol);
      EXPECT_EQ(x->Translucent, y->Translucent);
      EXPECT_EQ(x->Border, y->Border);
      break;
    }
    case SL_TEXT: {
      auto *x = GetTextSliceData(a), *y = GetTextSliceData(b);
      EXPECT_EQ(x->Text, y->Text);
      EXPECT_EQ(x->Col, y->Col);
      EXPECT_EQ(x->Outline, y->Outline);
      EXPECT_EQ(x->Wrap, y->Wrap);
      EXPECT_EQ(x->BgCol, y->BgCol);
      break;
    }
    case SL_SPRITE: {
      auto *x = GetSpriteSliceData(a), *y = GetSpriteSliceData(b);
      EXPECT_EQ(x->SpriteType, y->SpriteType);
      EXPECT_EQ(x->Record, y->Record);
      EXPECT_EQ(x->Pal, y->Pal);
      EXPECT_EQ(x->FrameNum, y->FrameNum);
      EXPECT_EQ(x->FlipHoriz, y->FlipHoriz);
      EXPECT_EQ(x->FlipVert, y->FlipVert);
      break;
    }
    case SL_GRID: {
      auto *x = GetGridSliceData(a), *y = GetGridSliceData(b);
      EXPECT_EQ(x->Rows, y->Rows);
      EXPECT_EQ(x->Cols, y->Cols);
      EXPECT_EQ(x->Show, y->Show);
      break;
    }
    case SL_MENU:
      // Checked against the default, not against a, whose Selected was set to 1.
      EXPECT_EQ(GetMenuSliceData(b)->Selected, 0);
      break;
    case SL_MENUITEM:
      EXPECT_EQ(GetMenuItemSliceData(b)->Caption, "");
      break;
    default: break;
  }
  // Must hold before the walk below, which stops at the shorter list and would let extra children
  // go unnoticed.
  ASSERT_EQ(a->NumChildren, b->NumChildren);
  for (Slice *x = a->FirstChild, *y = b->FirstChild; x && y; x = x->NextSibling, y = y->NextSibling) {
    // The recursion compares fields but not links, so the way back to the parent is checked here.
    EXPECT_EQ(y->Parent, b);
    expect_same(x, y);
  }
}

TEST(SliceSave, TreeOfEveryTypeLoadsBackEqualAndSavesToTheSameBytes) {
  TempDir dir;
  LogCapture log;
  Owned top(NewSliceByType(SL_CONTAINER, nullptr, 0));
  set_common(top.sl, 1);
  Slice* rect = NewRectangleSlice(top.sl, RectangleSliceData{});
  *GetRectangleSliceData(rect) = {.FgCol = 7, .Border = -2, .Translucent = 1, .BgCol = 9, .Style = 3};
  Slice* text =
      NewTextSlice(top.sl, TextSliceData{.Col = 4, .BgCol = 2, .Outline = -1, .Text = "hi\nthere", .Wrap = -1});
  // Children below a text slice give the tree a further level, next to the one below the grid.
  NewSliceByType(SL_CONTAINER, text, 0);
  NewSliceByType(SL_MAP, text, 0);
  Slice* sprite = NewSliceByType(SL_SPRITE, top.sl, 0);
  *GetSpriteSliceData(sprite) = {.SpriteType = 4, .Record = 3, .Pal = 2, .FrameNum = 5, .FlipHoriz = -1};
  Slice* g = NewGridSlice(top.sl, nullptr);
  ChangeGridSlice(g, 3, 4);
  GetGridSliceData(g)->Show = -1;
  NewSliceByType(SL_RECTANGLE, g, 0);
  Slice* menu = NewMenuSlice(top.sl, nullptr);
  // Set away from the default so that a 0 after loading shows that nothing was stored. The caption
  // "Go" of the items serves the same end.
  GetMenuSliceData(menu)->Selected = 1;
  MenuItemSliceData item{.Ordinal = 0, .Caption = "Go", .Disabled = -1};
  NewMenuItemSlice(menu, &item);
  NewMenuItemSlice(menu, &item);
  NewSliceByType(SL_ROOT, top.sl, 0);
  NewSliceByType(SL_SPECIAL, top.sl, 0);
  int seed = 2;
  // The seven direct children get seeds 2 to 8, so the Fill flag is set on two of them, at 4 and
  // 8. Deeper slices keep their defaults.
  for (Slice* c = top.sl->FirstChild; c; c = c->NextSibling) set_common(c, seed++);

  SliceSaveToFile(top.sl, dir.file("tree.reld"));
  // Starts as a plain slice, so the load also has to turn it into a container.
  Owned back(NewSlice(nullptr));
  SliceLoadFromFile(back.sl, dir.file("tree.reld"));
  expect_same(top.sl, back.sl);
  EXPECT_TRUE(log.contains("SaveMenuSlice not implemented"));
  EXPECT_TRUE(log.contains("LoadMenuItemSlice not implemented"));

  // Saving the loaded tree again also catches differences that expect_same does not look at, such
  // as a change in property order.
  SliceSaveToFile(back.sl, dir.file("again.reld"));
  EXPECT_EQ(read_file(dir.file("again.reld")), read_file(dir.file("tree.reld")));
}

TEST(SliceSave, TextSliceNodeHoldsCommonThenOwnPropertiesThenChildren) {
  Owned text(NewTextSlice(nullptr, TextSliceData{.Text = "abc"}));
  NewSlice(text.sl);
  Slice* plain = NewSlice(text.sl);
  plain->X = -3;
  Doc doc;
  SliceSaveToNode(text.sl, doc.root);
  // Fifteen common fields come first, then the type, the five text fields and the children. The
  // order is part of the file's bytes, so moving one breaks this list.
  EXPECT_EQ(child_names(doc.root),
            (std::vector<std::string>{"x", "y", "w", "h", "vis", "clip", "alignh", "alignv", "anchorh", "anchorv",
                                      "padt", "padl", "padr", "padb", "fill", "type", "s", "col", "outline", "wrap",
                                      "bgcol", "children"}));
  EXPECT_EQ(GetNodeString(GetChildByName(doc.root, "type")), "Text");
  EXPECT_EQ(GetNodeString(GetChildByName(doc.root, "s")), "abc");
  EXPECT_EQ(GetNodeInteger(GetChildByName(doc.root, "vis")), -1);
  const Node* kids = GetChildByName(doc.root, "children");
  // Child nodes carry no name, so their order is all that tells them apart.
  EXPECT_EQ(child_names(kids), (std::vector<std::string>{"", ""}));
  const Node* second = kids->FirstChild->Next;
  EXPECT_EQ(LoadProp(second, "x", 0), -3);
  EXPECT_EQ(GetChildByName(second, "children"), nullptr);  // no children, no node
  EXPECT_EQ(LoadPropStr(second, "type", ""), "Special");
}

TEST(SliceSave, PropertyReadersTakeDefaultsAndBooleans) {
  Doc doc;
  SaveProp(doc.root, "n", 7);
  SaveProp(doc.root, "t", "12 apples");
  // The shift binds tighter than the bar, so this is 2^32 + 5. Its low 32 bits are 5.
  SaveProp(doc.root, "big", int64_t{1} << 32 | 5);
  EXPECT_EQ(LoadProp(doc.root, "n", 0), 7);
  // Text is read as a number up to the first character that does not belong to one.
  EXPECT_EQ(LoadProp(doc.root, "t", 0), 12);
  EXPECT_EQ(LoadProp(doc.root, "big", 0), 5);  // taken as 32 bits
  EXPECT_EQ(LoadProp(doc.root, "none", -9), -9);
  // A stored value other than zero becomes -1, while a default comes back untouched, which is why
  // the next line yields 3.
  EXPECT_EQ(LoadPropBool(doc.root, "n", 0), -1);
  EXPECT_EQ(LoadPropBool(doc.root, "none", 3), 3);
  EXPECT_EQ(LoadPropStr(doc.root, "n", ""), "7");
  LogCapture log;
  // A null node is logged and survived: the save does nothing and the load returns its default.
  SaveProp(nullptr, "x", 1);
  EXPECT_EQ(LoadPropBool(nullptr, "x", 4), 4);
  EXPECT_TRUE(log.contains("SaveProp null node ptr"));
  EXPECT_TRUE(log.contains("LoadPropBool null node ptr"));
}

TEST(SliceSave, TypeNamesUnknownOrMissingAndGridCounts) {
  LogCapture log;
  {
    Doc doc;
    SaveProp(doc.root, "w", 40);
    SaveProp(doc.root, "type", "Blob");
    // Begins as a text slice, so the checks below show that its type and data were really
    // replaced.
    Owned s(NewTextSlice(nullptr, TextSliceData{}));
    SliceLoadFromNode(s.sl, doc.root);
    EXPECT_EQ(s.sl->SliceType, SL_ROOT);
    EXPECT_EQ(s.sl->SliceData, nullptr);
    // Changing the type to Root must not overwrite sizes that came from the node.
    EXPECT_EQ(s.sl->Width, 40);  // the loaded size, not the Root's 320
    EXPECT_EQ(s.sl->Visible, 0);  // no "vis": invisible
    EXPECT_TRUE(log.contains("Unrecognized slice name \"Blob\""));
  }
  {
    Doc doc;
    // With no type at all the slice keeps the one it had, unlike an unknown name, which turns it
    // into a Root.
    Owned s(NewTextSlice(nullptr, TextSliceData{}));
    SliceLoadFromNode(s.sl, doc.root);
    EXPECT_EQ(s.sl->SliceType, SL_TEXT);
    EXPECT_TRUE(log.contains("Bad type while loading slice from node"));
  }
  struct Case {
    int64_t cols, rows;
    int want_cols, want_rows;
  } cases[] = {{0, -5, 1, 1}, {7, 2, 7, 2}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    Doc doc;
    SaveProp(doc.root, "type", "Grid");
    SaveProp(doc.root, "cols", c.cols);
    SaveProp(doc.root, "rows", c.rows);
    Owned s(NewSlice(nullptr));
    SliceLoadFromNode(s.sl, doc.root);
    ASSERT_EQ(s.sl->SliceType, SL_GRID);
    EXPECT_EQ(GetGridSliceData(s.sl)->Cols, c.want_cols);
    EXPECT_EQ(GetGridSliceData(s.sl)->Rows, c.want_rows);
    EXPECT_EQ(s.sl->ChildDraw, GridChildDraw);
  }
}

// A grid of two billion rows and columns and a menu item without its menu,
// as a file may hold them, load and draw.
TEST(SliceSave, HostileGridAndStrayMenuItemFromAFileDrawAndEnd) {
  GameStateGuard guard;
  TempDir dir;
  TestGraphics gfx;
  DefaultUIColors(uicolors);
  // Gives the text colour a known digit, so the grid's lines can be recognised on the page.
  uicolors[UI_TEXT] = 5;
  Doc doc;
  SaveProp(doc.root, "w", 20);
  SaveProp(doc.root, "h", 10);
  SaveProp(doc.root, "vis", -1);
  SaveProp(doc.root, "clip", -1);
  SaveProp(doc.root, "type", "Grid");
  SaveProp(doc.root, "cols", INT_MAX);
  SaveProp(doc.root, "rows", INT_MAX);
  SaveProp(doc.root, "show", 1);
  Node* kids = AddChild(doc.root, CreateNode(doc.d, "children"));
  // The menu item's parent is a grid, so drawing it cannot count on menu data being there.
  for (const char* type : {"MenuItem", "Rectangle"}) {
    Node* k = AddChild(kids, CreateNode(doc.d, ""));
    SaveProp(k, "vis", -1);
    SaveProp(k, "type", type);
  }
  ASSERT_TRUE(SerializeBinFile(dir.file("g.reld"), doc.d));
  Owned s(NewSlice(nullptr));
  // The time limit is what proves the bound: stepping through two billion columns or rows would
  // overrun it, so the work must depend on the visible area.
  auto start = std::chrono::steady_clock::now();
  SliceLoadFromFile(s.sl, dir.file("g.reld"));
  ASSERT_EQ(s.sl->NumChildren, 2);
  EXPECT_EQ(s.sl->FirstChild->SliceType, SL_MENUITEM);
  DrawSlice(s.sl, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The line fills the grid's 20 columns and stops there, leaving column 20 at 0.
  EXPECT_EQ(page_rows(0, 0, 0, 21, 1)[0], std::string(20, '5') + "0");
}

// Many children without a type: all loaded in order after the slice's own
// child, each linked both ways, and one log line for the whole load.
TEST(SliceSave, ManyUntypedChildrenLoadInOrderWithOneLine) {
  constexpr int N = 3000;
  Doc doc;
  SaveProp(doc.root, "type", "Container");
  Node* kids = AddChild(doc.root, CreateNode(doc.d, "children"));
  for (int i = 0; i < N; ++i) SaveProp(AddChild(kids, CreateNode(doc.d, "")), "x", i);
  Owned s(NewSlice(nullptr));
  // Already there before the load, so the loaded children must be added behind it and not replace
  // it. Its X of -1 continues the count downwards from the first loaded child's 0.
  Slice* own = NewSlice(s.sl);
  own->X = -1;
  LogCapture log;
  SliceLoadFromNode(s.sl, doc.root);
  ASSERT_EQ(s.sl->NumChildren, N + 1);
  int expect = -1;
  Slice* prev = nullptr;
  for (Slice* c = s.sl->FirstChild; c; prev = c, c = c->NextSibling, ++expect) {
    ASSERT_EQ(c->X, expect);
    ASSERT_EQ(c->PrevSibling, prev);
    ASSERT_EQ(c->Parent, s.sl);
  }
  // Starting at -1 and going up once for each of the 3001 children ends at 3000.
  EXPECT_EQ(expect, N);
  EXPECT_EQ(LastChildSlice(s.sl), prev);
  // The container itself has a valid type, so the one line comes from the children. A line per
  // child would make 3000.
  int lines = 0;
  for (const std::string& line : log.lines()) lines += line == "Bad type while loading slice from node";
  EXPECT_EQ(lines, 1);
}

// Appending after a known last child falls back to an ordinary parenting when
// the slice is not an orphan or the last child is not the parent's last.
TEST(SliceSave, AppendChildSliceChecksWhatItIsGiven) {
  Owned p(NewSlice(nullptr)), other(NewSlice(nullptr));
  Slice* a = NewSlice(p.sl);
  Slice* b = NewSlice(p.sl);
  Slice* c = NewSlice(other.sl);
  // The call still moves c out of its old tree and puts it at the end, giving a, b, c.
  AppendChildSlice(c, p.sl, a);  // c has a parent, and a is not the last child
  EXPECT_EQ(b->NextSibling, c);
  EXPECT_EQ(c->Parent, p.sl);
  EXPECT_EQ(other.sl->NumChildren, 0);
  Slice* d = NewSlice(nullptr);
  AppendChildSlice(d, p.sl, nullptr);  // p has children: null is not its last
  EXPECT_EQ(c->NextSibling, d);
  EXPECT_EQ(p.sl->NumChildren, 4);
  LogCapture log;
  // This passes the quick checks, since p is an orphan and d has no children, so null is its true
  // last child. The search for cycles must therefore run as well, or p would end up below itself.
  AppendChildSlice(p.sl, d, nullptr);  // a cycle
  EXPECT_EQ(p.sl->Parent, nullptr);
  EXPECT_TRUE(log.contains("Attempted to parent a slice to itself or descendents!"));
}

TEST(SliceSave, CorruptOrMissingFilesChangeNothing) {
  TempDir dir;
  write_file(dir.file("bad.reld"), {'R', 'E', 'L', 'D', 1, 13, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0});
  Owned s(NewSliceByType(SL_TEXT, nullptr, 0));
  // The slice is given a type and a position first, so a load that cleared it before failing would
  // be noticed.
  s.sl->X = 4;
  LogCapture log;
  SliceLoadFromFile(s.sl, dir.file("bad.reld"));
  SliceLoadFromFile(s.sl, dir.file("missing.reld"));
  EXPECT_TRUE(log.contains("Reload.LoadDocument failed in SliceLoadFromFile"));
  EXPECT_EQ(s.sl->X, 4);
  EXPECT_EQ(s.sl->SliceType, SL_TEXT);
  EXPECT_EQ(s.sl->NumChildren, 0);
}

TEST(SliceSave, TreesDeeperThanTheCapAreCutWithALine) {
  Owned top(NewSlice(nullptr));
  Slice* cur = top.sl;
  // Makes a chain of 401 slices with the top one.
  for (int i = 0; i < 400; ++i) cur = NewSlice(cur);
  Doc doc;
  LogCapture log;
  SliceSaveToNode(top.sl, doc.root);
  EXPECT_TRUE(log.contains("SliceSaveToNode: slice tree deeper than 256"));
  int saved = 0;
  for (const Node* n = doc.root; n; ++saved) {
    const Node* kids = GetChildByName(n, "children");
    n = kids ? kids->FirstChild : nullptr;
  }
  // The top slice is at depth 0, so a cap of 256 leaves 257 levels.
  EXPECT_EQ(saved, SLICE_MAX_DEPTH + 1);

  // A document built deeper than that, loaded: cut at the same depth.
  Node* n = doc.root;
  // Adds 300 levels below the 257 saved ones. The inner loop goes down to the deepest node in the
  // first round; later rounds are already there.
  for (int i = 0; i < 300; ++i) {
    while (Node* c = GetChildByName(n, "children")) n = c->FirstChild;
    // A level takes two nodes: the "children" holder and the unnamed slice node inside it.
    n = AddChild(AddChild(n, CreateNode(doc.d, "children")), CreateNode(doc.d, ""));
  }
  Owned back(NewSlice(nullptr));
  SliceLoadFromNode(back.sl, doc.root);
  EXPECT_TRUE(log.contains("SliceLoadFromNode: slice tree deeper than 256"));
  int loaded = 0;
  for (Slice* s = back.sl; s; s = s->FirstChild) ++loaded;
  EXPECT_EQ(loaded, SLICE_MAX_DEPTH + 1);
}

TEST(SliceSave, ReplaceSliceTypeTakesOnlyOrphans) {
  Owned sl(NewSliceByType(SL_TEXT, nullptr, 0));
  Owned parent(NewSlice(nullptr));
  Slice* child_grid = NewGridSlice(parent.sl, nullptr);
  LogCapture log;
  // The grid belongs to a parent, and taking its contents would leave that parent with a broken
  // child. The call is refused and both slices stay as they were.
  ReplaceSliceType(sl.sl, child_grid);
  EXPECT_TRUE(log.contains("ReplaceSliceType: Only works with orphaned slices"));
  EXPECT_EQ(sl.sl->SliceType, SL_TEXT);
  // Not wrapped in Owned, because ReplaceSliceType uses the slice up: its type, data and handlers
  // pass to the target and the caller's pointer is set to null.
  Slice* grid = NewGridSlice(nullptr, nullptr);
  ReplaceSliceType(sl.sl, grid);
  EXPECT_EQ(grid, nullptr);
  EXPECT_EQ(sl.sl->SliceType, SL_GRID);
  EXPECT_EQ(GetGridSliceData(sl.sl)->Rows, 1);
  EXPECT_EQ(sl.sl->ChildRefresh, GridChildRefresh);
}

}  // namespace
