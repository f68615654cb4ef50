/*
 * Checks the links of slice trees through parenting, inserting, sorting, lookup and deletion,
 * along with type and lookup names and the global set of game slices. After a change the tests
 * mostly read the children back through one helper that walks the sibling list and checks it, so a
 * broken link shows even where the order looks right. Refused changes must log a line and leave
 * the tree as it was. Slices under a root are freed with it; those cut loose have to be put back
 * or deleted by the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "slices/slice.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// The children of a slice in sibling order, checking both link directions and the count.
std::vector<Slice*> children(Slice* parent) {
  std::vector<Slice*> out;
  Slice* prev = nullptr;
  for (Slice* c = parent->FirstChild; c; c = c->NextSibling) {
    EXPECT_EQ(c->PrevSibling, prev);
    EXPECT_EQ(c->Parent, parent);
    out.push_back(c);
    prev = c;
  }
  EXPECT_EQ(parent->NumChildren, static_cast<int>(out.size()));
  return out;
}

// Frees whatever hangs below root at the end of the test. Without a parent, add puts the new slice
// last under root.
struct Tree {
  Slice* root = NewSlice(nullptr);
  ~Tree() { DeleteSlice(root); }
  Slice* add(Slice* parent = nullptr) { return NewSlice(parent ? parent : root); }
};

TEST(SliceTree, ParentingRefusesCyclesAndNullOrphans) {
  Tree t;
  Slice* a = t.add();
  Slice* b = t.add(a);
  Slice* grandchild = t.add(b);
  LogCapture log;
  SetSliceParent(a, a);
  SetSliceParent(a, grandchild);
  EXPECT_TRUE(log.contains("Attempted to parent a slice to itself or descendents!"));
  EXPECT_EQ(children(t.root), std::vector<Slice*>{a});
  EXPECT_EQ(children(b), std::vector<Slice*>{grandchild});
  // Answers whether the first slice may go under the second: 0 if the second lies inside the first
  // one's subtree, -1 if it is fine. No parent is always allowed, but a null slice is not.
  EXPECT_EQ(SliceLineageOK(a, grandchild), 0);
  EXPECT_EQ(SliceLineageOK(grandchild, a), -1);
  EXPECT_EQ(SliceLineageOK(a, nullptr), -1);
  EXPECT_EQ(SliceLineageOK(nullptr, a), 0);

  // A null parent cuts b loose together with its own child. From here until it is put back,
  // nothing would free it.
  SetSliceParent(b, nullptr);
  EXPECT_EQ(b->Parent, nullptr);
  EXPECT_TRUE(children(a).empty());
  SetSliceParent(b, t.root);  // back under the tree so it is freed with it
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{a, b}));
}

TEST(SliceTree, InsertBefore) {
  Tree t;
  Slice* a = t.add();
  Slice* b = t.add();
  Slice* c = t.add();
  InsertSliceBefore(b, a);  // already just before: nothing
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{a, b, c}));
  InsertSliceBefore(a, c);  // last before first
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{c, a, b}));
  EXPECT_EQ(t.root->FirstChild, c);

  Slice* other = NewSlice(nullptr);
  Slice* under = NewSlice(other);
  // The second argument is the one that moves. It now belongs to t, so deleting the other tree
  // below does not touch it.
  InsertSliceBefore(a, under);  // moves across trees
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{c, under, a, b}));
  EXPECT_TRUE(children(other).empty());
  DeleteSlice(other);

  LogCapture log;
  InsertSliceBefore(t.root, a);
  EXPECT_TRUE(log.contains("InsertSliceBefore: Root shouldn't have siblings"));
  // Would place the root among its own children, which is a cycle just as with SetSliceParent.
  InsertSliceBefore(a, t.root);
  EXPECT_TRUE(log.contains("InsertSliceBefore: attempted to parent a slice to itself or descendents"));
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{c, under, a, b}));
}

TEST(SliceTree, SortsAreStableAndSwapExchanges) {
  Tree t;
  std::vector<Slice*> s;
  int ys[] = {5, 1, 5, 0, 1};
  for (int y : ys) {
    s.push_back(t.add());
    s.back()->Y = y;
    // The negated Y makes the second sort run the other way, so it cannot pass by leaving the
    // first result as it is.
    s.back()->Sorter = -y;
  }
  YSortChildSlices(t.root);
  // Slices with equal Y keep their order: 0 is s[3], 1 is s[1] then s[4], and 5 is s[0] then s[2].
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{s[3], s[1], s[4], s[0], s[2]}));
  // The -1 asks for the Sorter values to be set back to 0 once the order is made.
  CustomSortChildSlices(t.root, -1);
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{s[0], s[2], s[1], s[4], s[3]}));
  for (Slice* c : s) EXPECT_EQ(c->Sorter, 0);
  // Swaps the two ends, so the parent's first and last child must change along with the sibling
  // links.
  SwapSiblingSlices(s[0], s[3]);
  EXPECT_EQ(children(t.root), (std::vector<Slice*>{s[3], s[2], s[1], s[4], s[0]}));
  EXPECT_EQ(SliceIndexAmongSiblings(s[4]), 3);
  EXPECT_EQ(LastChildSlice(t.root), s[0]);
}

TEST(SliceTree, LookupIsPreOrderAndIgnoresZero) {
  Tree t;
  Slice* a = t.add();
  Slice* deep = t.add(t.add(a));
  Slice* later = t.add();
  deep->Lookup = 7;
  later->Lookup = 7;
  // The search finishes a's subtree before going on to its sibling, so the deeper slice is found
  // first.
  EXPECT_EQ(LookupSliceFrom(7, t.root), deep);
  // The starting slice is itself a candidate.
  EXPECT_EQ(LookupSliceFrom(7, later), later);
  EXPECT_EQ(LookupSliceFrom(7, a->FirstChild->FirstChild->FirstChild), nullptr);
  // Zero means no lookup code and is what new slices carry, so searching for it must not match
  // them.
  EXPECT_EQ(LookupSliceFrom(0, t.root), nullptr);
  EXPECT_EQ(LookupSliceFrom(7, nullptr), nullptr);
}

TEST(SliceTree, DeleteLogsTheTreeByIndentation) {
  Slice* root = NewSliceByType(SL_CONTAINER, nullptr, SL_MAPROOT);
  // Layer codes count downwards, so three below layer 0 is layer 3.
  NewSliceByType(SL_MAP, root, SL_MAP_LAYER0 - 3);
  NewSliceByType(SL_SPECIAL, NewSlice(root), 42);
  LogCapture log;
  DeleteSlice(root, -1);
  // A parent is logged before its children, with one space for each level. A slice with lookup 0
  // has an empty name, which leaves the space after its type.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Container maproot", " Map map_layer3", " Special ", "  Special 42"}));
}

TEST(SliceTree, DeepChainsDeleteWithoutRecursion) {
  // Built from the bottom up, so each parenting checks a lineage of one.
  Slice* root = NewSlice(nullptr);
  // A delete that called itself once per level could run out of stack at 200000 levels.
  for (int i = 0; i < 200000; ++i) {
    Slice* above = NewSlice(nullptr);
    SetSliceParent(root, above);
    root = above;
  }
  DeleteSlice(root);
  // DeleteSlice also clears the pointer it was given.
  EXPECT_EQ(root, nullptr);
}

TEST(SliceTree, NamesOfTypesAndLookupCodes) {
  // 9 is the last valid type code, so both 10 and -1 fall outside the range.
  EXPECT_EQ(SliceTypeNameByCode(9), "Grid");
  EXPECT_EQ(SliceTypeNameByCode(10), "Unknown");
  EXPECT_EQ(SliceTypeNameByCode(-1), "Unknown");
  Slice s;
  struct Case {
    int code;
    // There are eight layer names, for -101000 down to -101007. The next code down has none and is
    // printed as a number, as is the positive 12.
    const char* name;
  } cases[] = {{0, ""}, {-100001, "textbox_text"}, {-100007, "string_layer"}, {-101000, "map_layer0"},
               {-101007, "map_layer7"}, {-101008, "-101008"}, {12, "12"}};
  for (const Case& c : cases) {
    s.Lookup = c.code;
    EXPECT_EQ(SliceLookupCodename(&s), c.name);
  }
  EXPECT_EQ(SliceLookupCodename(nullptr), "[null]");
  LogCapture log;
  EXPECT_EQ(SliceTypeName(nullptr), "<null ptr>");
  EXPECT_TRUE(log.contains("SliceTypeName null ptr"));
  // An invalid type still yields a usable slice of the Special type, which the test has to free.
  Slice* bad = NewSliceByType(12, nullptr, 0);
  EXPECT_TRUE(log.contains("NewSliceByType: Warning! type 12 is invalid"));
  EXPECT_EQ(bad->SliceType, SL_SPECIAL);
  DeleteSlice(bad);
}

TEST(SliceTree, GameSlicesAreBuiltAndDestroyed) {
  SetupSliceModule();
  SetupGameSlices();
  Slice* root = GameSlices.Root;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->SliceType, SL_ROOT);
  EXPECT_EQ(root->Width, 320);
  EXPECT_EQ(children(root), (std::vector<Slice*>{GameSlices.MapRoot, GameSlices.ScriptLayer, GameSlices.TextboxLayer,
                                                 GameSlices.StringLayer}));
  std::vector<Slice*> layers = children(GameSlices.MapRoot);
  // Must stop the test on a wrong count, as the loop indexes eight entries.
  ASSERT_EQ(layers.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(layers[i], GameSlices.MapLayer[i]);
    EXPECT_EQ(LookupSlice(SL_MAP_LAYER0 - i), layers[i]);
    EXPECT_EQ(layers[i]->SliceType, SL_MAP);
  }
  EXPECT_EQ(GameSlices.ScriptLayer->Width, 320);
  EXPECT_EQ(GameSlices.TextboxLayer->Height, 200);
  EXPECT_EQ(LookupSlice(SL_SCRIPT_LAYER), GameSlices.ScriptLayer);

  DestroyGameSlices(0);
  // The global pointers are cleared with the tree, so the lookup afterwards finds nothing instead
  // of following a freed slice.
  EXPECT_EQ(GameSlices.Root, nullptr);
  EXPECT_EQ(GameSlices.ScriptLayer, nullptr);
  EXPECT_EQ(LookupSlice(SL_SCRIPT_LAYER), nullptr);
}

}  // namespace
