// An intrusive doubly-linked list: each item carries its ListLink at the byte
// offset the list was set up with. The list never allocates or frees items.
#pragma once

#include <cstddef>

struct ListLink {
  void* next = nullptr;
  void* prev = nullptr;  // both none while the item is in no list
};

struct List {
  int count = 0;
  void* first = nullptr;
  void* last = nullptr;
  int link_offset = 0;  // bytes from an item's start to its ListLink
};

// The link inside an item of the list.
inline ListLink* list_link(const List& list, void* item) {
  return reinterpret_cast<ListLink*>(static_cast<char*>(item) + list.link_offset);
}

// Sets up an empty list whose items hold their link at link_offset.
void listinit(List& list, int link_offset);
// Puts item just before `before`; with before none, at the end. A none item is
// logged and ignored.
void listinsertbefore(List& list, void* before, void* item);
// Takes item out of the list; an item that is not linked is left alone.
void listremove(List& list, void* item);
// Exchanges the places of two items of one list or of two lists with the same
// link offset.
void listswap(List& list_a, void* item_a, List& list_b, void* item_b);
// The item's place counted from 1, 0 when it is not in the list.
int listindexof(const List& list, void* item);
// The item n steps after (n > 0) or before (n < 0) item (none: the first item);
// none when the walk runs off the list.
void* listwalk(const List& list, void* item, int n);
