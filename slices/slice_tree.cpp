// The shape of the slice tree: parenting, sibling order, sorts and lookups.
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "slices/slice.h"

// Detaches sl together with its own subtree: the neighbours are joined across the gap and the
// parent's first-child link and count are corrected. Taking B out of A, B, C leaves A linked to C
// and NumChildren 2.
void OrphanSlice(Slice* sl) {
  if (!sl) {
    debug("OrphanSlice null ptr");
    return;
  }
  Slice* parent = sl->Parent;
  if (sl->PrevSibling) sl->PrevSibling->NextSibling = sl->NextSibling;
  if (sl->NextSibling) sl->NextSibling->PrevSibling = sl->PrevSibling;
  if (parent) {
    // Reads sl's NextSibling, so the links of sl may be cleared only after this.
    if (parent->FirstChild == sl) parent->FirstChild = sl->NextSibling;
    parent->NumChildren -= 1;
  }
  sl->Parent = nullptr;
  sl->NextSibling = nullptr;
  sl->PrevSibling = nullptr;
}

// Walks from parent up to its root; meeting sl on the way means the new link would close a loop,
// and the answer is 0. A null parent passes with -1, since becoming a root cannot form a loop.
int SliceLineageOK(const Slice* sl, const Slice* parent) {
  if (!sl) return 0;
  for (const Slice* p = parent; p; p = p->Parent)
    if (p == sl) return 0;
  return -1;
}

// Links the orphan sl after last, the parent's last child (null when it has none).
static void link_last(Slice* sl, Slice* parent, Slice* last) {
  if (last)
    last->NextSibling = sl;
  else
    parent->FirstChild = sl;
  // NextSibling is not written here: the slice must come in with it null, as OrphanSlice leaves
  // it.
  sl->PrevSibling = last;
  parent->NumChildren += 1;
  sl->Parent = parent;
}

// Moves sl to the end of parent's children, even when it is already a child there. A null parent
// only detaches it.
void SetSliceParent(Slice* sl, Slice* parent) {
  if (!sl) {
    debug("SetSliceParent null ptr");
    return;
  }
  if (!SliceLineageOK(sl, parent)) {
    slice_script_error("Attempted to parent a slice to itself or descendents!", 5);
    return;
  }
  if (sl->Parent) OrphanSlice(sl);
  // The last child is looked up after the orphaning; before it, sl itself could be the answer and
  // would be linked to itself.
  if (parent) link_last(sl, parent, LastChildSlice(parent));
}

// Spares the walk along the siblings when the caller already knows the last child. The hint counts
// only if last is a child of parent with nothing after it, or is null while parent has no
// children. Otherwise SetSliceParent finds the end itself and reports null or looping input.
void AppendChildSlice(Slice* sl, Slice* parent, Slice* last) {
  bool last_is_last = last ? last->Parent == parent && !last->NextSibling : parent && !parent->FirstChild;
  if (sl && parent && !sl->Parent && last_is_last && SliceLineageOK(sl, parent))
    link_last(sl, parent, last);
  else
    SetSliceParent(sl, parent);
}

void InsertSliceBefore(Slice* sl, Slice* newsl) {
  if (!sl) {
    debug("InsertSliceBefore: null sl");
    return;
  }
  if (!newsl) {
    debug("InsertSliceBefore: null newsl");
    return;
  }
  // Already in place. Without this, orphaning newsl when it is sl would clear the Parent read
  // below.
  if (newsl == sl || sl->PrevSibling == newsl) return;
  if (!sl->Parent) {
    slice_script_error("InsertSliceBefore: Root shouldn't have siblings", 5);
    return;
  }
  if (!SliceLineageOK(newsl, sl->Parent)) {
    slice_script_error("InsertSliceBefore: attempted to parent a slice to itself or descendents", 5);
    return;
  }
  // The old neighbours must be joined before newsl's links are overwritten. In a move within one
  // parent this takes one off NumChildren and the last line puts it back.
  if (newsl->Parent) OrphanSlice(newsl);
  Slice* parent = sl->Parent;
  newsl->Parent = parent;
  if (parent->FirstChild == sl) parent->FirstChild = newsl;
  Slice* before = sl->PrevSibling;
  if (before) before->NextSibling = newsl;
  newsl->PrevSibling = before;
  newsl->NextSibling = sl;
  sl->PrevSibling = newsl;
  parent->NumChildren += 1;
}

// Fills the list in sibling order up to the size the caller gave it; children beyond that are not
// touched. FirstChild, Parent and NumChildren stay as they were, so RelinkChildren has to follow.
void UnlinkChildren(Slice* parent, std::vector<Slice*>& list) {
  if (!parent) {
    debug("UnlinkChildren: null ptr");
    return;
  }
  size_t i = 0;
  Slice* c = parent->FirstChild;
  while (c && i < list.size()) {
    Slice* next = c->NextSibling;
    list[i++] = c;
    c->NextSibling = nullptr;
    c->PrevSibling = nullptr;
    c = next;
  }
}

// Rebuilds the sibling links in the list's order. The entries must be non-null and already
// children of parent, because Parent and NumChildren are not set here.
void RelinkChildren(Slice* parent, const std::vector<Slice*>& list) {
  if (!parent) {
    debug("RelinkChildren: null ptr");
    return;
  }
  if (list.empty()) return;
  parent->FirstChild = list[0];
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->PrevSibling = i > 0 ? list[i - 1] : nullptr;
    list[i]->NextSibling = i + 1 < list.size() ? list[i + 1] : nullptr;
  }
}

// The children as a list in sibling order, unlinked; the count is taken from
// the links themselves so a wrong NumChildren cannot run past the list.
static std::vector<Slice*> take_children(Slice* parent) {
  size_t n = 0;
  for (Slice* c = parent->FirstChild; c; c = c->NextSibling) ++n;
  std::vector<Slice*> list(n, nullptr);
  UnlinkChildren(parent, list);
  return list;
}

// Works on the whole list of children, so adjacent slices need no special case: swapping B and C
// in A, B, C, D relinks A, C, B, D.
void SwapSiblingSlices(Slice* a, Slice* b) {
  if (!a || !b || a == b) return;
  if (a->Parent != b->Parent || !a->Parent) {
    slice_script_error("SwapSiblingSlices: slices are not siblings", 5);
    return;
  }
  Slice* parent = a->Parent;
  std::vector<Slice*> list = take_children(parent);
  for (Slice*& s : list) {
    if (s == a) s = b;
    else if (s == b) s = a;
  }
  RelinkChildren(parent, list);
}

// Stable insertion sort of the children by the key the function gives.
template <typename Key>
static void sort_children(Slice* parent, Key key) {
  if (!parent->FirstChild) return;
  std::vector<Slice*> list = take_children(parent);
  for (size_t i = 1; i < list.size(); ++i) {
    Slice* s = list[i];
    size_t j = i;
    // The strict comparison keeps equal keys in their old order: keys 5, 3, 5 become 3, 5, 5 with
    // the first 5 still ahead of the second.
    while (j > 0 && key(list[j - 1]) > key(s)) {
      list[j] = list[j - 1];
      --j;
    }
    list[j] = s;
  }
  RelinkChildren(parent, list);
}

void YSortChildSlices(Slice* parent) {
  if (!parent) {
    debug("YSortChildSlices: null ptr");
    return;
  }
  sort_children(parent, [](const Slice* s) { return s->Y; });
}

// Orders the children by Sorter, lowest first; a non-zero reset then zeroes the keys, which must
// wait until the sort has used them.
void CustomSortChildSlices(Slice* parent, int reset) {
  if (!parent) {
    debug("CustomSortChildSlices: null ptr");
    return;
  }
  sort_children(parent, [](const Slice* s) { return s->Sorter; });
  if (reset)
    for (Slice* c = parent->FirstChild; c; c = c->NextSibling) c->Sorter = 0;
}

Slice* LookupSlice(int code) { return LookupSliceFrom(code, GameSlices.Root); }

// Searches start and its subtree for the first match. Code 0 finds nothing, even though slices may
// hold 0.
Slice* LookupSliceFrom(int code, Slice* start) {
  if (code == 0 || !start) return nullptr;
  // Pre-order without a stack: down to the first child, else on to the next
  // sibling of the nearest ancestor that has one, never above start.
  Slice* cur = start;
  while (cur) {
    if (cur->Lookup == code) return cur;
    if (cur->FirstChild) {
      cur = cur->FirstChild;
      continue;
    }
    while (cur != start && !cur->NextSibling) cur = cur->Parent;
    // The climb ended at start, so its subtree is exhausted; going on would search start's own
    // siblings.
    if (cur == start) return nullptr;
    cur = cur->NextSibling;
  }
  return nullptr;
}

Slice* LastChildSlice(const Slice* sl) {
  if (!sl) return nullptr;
  Slice* c = sl->FirstChild;
  if (!c) return nullptr;
  while (c->NextSibling) c = c->NextSibling;
  return c;
}

// The result 0 also stands for a null slice or a root, so it does not by itself mean a first
// child.
int SliceIndexAmongSiblings(const Slice* sl) {
  if (!sl || !sl->Parent) return 0;
  int i = 0;
  for (const Slice* c = sl->Parent->FirstChild; c; c = c->NextSibling, ++i)
    if (c == sl) return i;
  return 0;
}
