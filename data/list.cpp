/*
 * Chains caller-owned items through a link embedded in each. Neighbours are stored as item
 * pointers, so each hop applies the list's link offset. Inserting does not test whether the item
 * is already linked, so it must be taken out of its old list first; swapping does this through
 * remove and insert.
 */
#include "data/list.h"

#include "data/debug_log.h"

void listinit(List& list, int link_offset) {
  list.count = 0;
  list.first = nullptr;
  list.last = nullptr;
  list.link_offset = link_offset;
}

void listinsertbefore(List& list, void* before, void* item) {
  if (!item) {
    debug("listinsertbefore null ptr");
    return;
  }
  ListLink* link = list_link(list, item);
  link->next = before;
  if (!before) {
    link->prev = list.last;
    list.last = item;
  } else {
    ListLink* before_link = list_link(list, before);
    link->prev = before_link->prev;
    before_link->prev = item;
  }
  // prev is settled by now in both cases; none means the item is the new first.
  if (link->prev)
    list_link(list, link->prev)->next = item;
  else
    list.first = item;
  list.count++;
}

void listremove(List& list, void* item) {
  if (!item) {
    debug("listremove null ptr");
    return;
  }
  ListLink* link = list_link(list, item);
  // The last item also has no next, so list.last tells it from an unlinked one.
  if (!link->next && list.last != item) return;  // not linked
  if (link->prev)
    list_link(list, link->prev)->next = link->next;
  else
    list.first = link->next;
  if (link->next)
    list_link(list, link->next)->prev = link->prev;
  else
    list.last = link->prev;
  link->next = nullptr;
  link->prev = nullptr;
  list.count--;
}

void listswap(List& list_a, void* item_a, List& list_b, void* item_b) {
  if (item_a == item_b) return;
  if (!item_a || !item_b) {
    debug("listswap null ptr");
    return;
  }
  // Read before the removal, which clears the link.
  void* after_a = list_link(list_a, item_a)->next;
  listremove(list_a, item_a);
  // Here the general path would end up inserting b before itself.
  if (after_a == item_b) {
    // Neighbours: a goes just after b.
    listinsertbefore(list_b, list_link(list_b, item_b)->next, item_a);
    return;
  }
  // b stays linked until a is in front of it, so b itself marks the place.
  listinsertbefore(list_b, item_b, item_a);
  listremove(list_b, item_b);
  listinsertbefore(list_a, after_a, item_b);
}

int listindexof(const List& list, void* item) {
  int place = 1;
  for (void* p = list.first; p; p = list_link(list, p)->next, ++place)
    if (p == item) return place;
  return 0;
}

void* listwalk(const List& list, void* item, int n) {
  void* p = item ? item : list.first;
  // With n = 0 neither loop runs and the starting item is returned.
  for (; p && n > 0; --n) p = list_link(list, p)->next;
  for (; p && n < 0; ++n) p = list_link(list, p)->prev;
  return p;
}
