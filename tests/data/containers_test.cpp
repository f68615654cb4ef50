/*
 * Exercises an int stack, a string cache, linked lists and a hash table, and routines for
 * wrapping, splitting, sorting and hashing. The list and the table link the caller's own structs:
 * each struct carries the links, and the container is told their offset when it is set up, before
 * anything is added. Several tests take one container through a run of steps, so an expectation
 * rests on the state the earlier steps left. Refused requests are checked through the captured
 * log.
 */
#include <cstddef>

#include <gtest/gtest.h>

#include "data/hashtable.h"
#include "data/intstack.h"
#include "data/list.h"
#include "data/string_cache.h"
#include "data/text_helpers.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

TEST(IntStack, ReserveGrowsUntilTheRequestFits) {
  IntStack s;
  intstackinit(s);
  ASSERT_EQ(s.capacity, 508);
  ASSERT_EQ(s.top, s.block.data());
  // One int stays spare: with nothing pushed, 507 fits in a capacity of 508, but 508 does not and
  // adds a step of 512.
  EXPECT_TRUE(intstackreserve(s, 507));
  EXPECT_EQ(s.capacity, 508);
  EXPECT_TRUE(intstackreserve(s, 508));
  EXPECT_EQ(s.capacity, 1020);

  // Values pushed before growth survive it and top follows the block.
  for (int i = 0; i < 1000; ++i) *s.top++ = i;
  EXPECT_TRUE(intstackreserve(s, 3000));  // several steps in one call
  EXPECT_GT(s.capacity, 4000);
  EXPECT_EQ(intstackused(s), 1000);
  EXPECT_EQ(s.top[-1], 999);
  EXPECT_EQ(s.block[0], 0);

  // Freeing leaves the capacity at -1, and a later reserve refuses instead of allocating afresh.
  intstackfree(s);
  EXPECT_EQ(s.capacity, -1);
  LogCapture log;
  EXPECT_FALSE(intstackreserve(s, 1));
  EXPECT_FALSE(log.lines().empty());
}

TEST(IntStack, BigStepAboveTwoThousandInts) {
  IntStack s;
  intstackinit(s);
  ASSERT_TRUE(intstackreserve(s, 2000));  // 508 -> 1020 -> 1532 -> 2044
  EXPECT_EQ(s.capacity, 2044);
  // Stands for 2043 pushes, which leaves just the spare int, so a request for one more has to grow
  // the block.
  s.top += 2043;
  ASSERT_TRUE(intstackreserve(s, 1));  // 2556 is above 2048: 512 more
  EXPECT_EQ(s.capacity, 3068);
  intstackfree(s);
}

TEST(TextHelpers, WordWrap) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  };
  // Lines are cut at the width, but the last may be one longer: at width 10, 11 letters stay whole
  // and 12 become 10 and 2. A width of 0 acts as 1, so "abcdef" ends in the two letters "ef".
  const Case cases[] = {
      {"hello world!", 10, "hello|world!"},
      {"abcdefghijk", 10, "abcdefghijk"},         // width + 1 fits on the last line
      {"abcdefghijkl", 10, "abcdefghij|kl"},      // a long word is cut
      {"ab|cdefghijklmn", 10, "ab|cdefghijkl|mn"},  // a separator in the head breaks there
      {"short", 10, "short"},
      {"aa bb cc dd ee", 5, "aa bb|cc dd|ee"},
      {"abcdef", 0, "a|b|c|d|ef"},  // a width below 1 still ends
  };
  for (const Case& c : cases) EXPECT_EQ(wordwrap(c.text, c.width, "|"), c.wrapped) << c.text;
}

TEST(TextHelpers, SplitString) {
  std::vector<std::string> pieces = {"old", "stuff"};
  splitstring("abc", pieces, ",");
  EXPECT_EQ(pieces, std::vector<std::string>({"abc"}));
  // An empty text still gives one empty piece, and a separator at the end gives an empty last one.
  splitstring("", pieces, ",");
  EXPECT_EQ(pieces, std::vector<std::string>({""}));
  splitstring("a,,b,", pieces, ",");
  EXPECT_EQ(pieces, std::vector<std::string>({"a", "", "b", ""}));
  splitstring("x<>y", pieces, "<>");  // only the first character is dropped
  EXPECT_EQ(pieces, std::vector<std::string>({"x", ">y"}));
}

TEST(TextHelpers, WidthFindAndSort) {
  EXPECT_EQ(textwidthpx("abc\nabcdefg"), 56);
  EXPECT_EQ(textwidthpx(""), 0);

  std::vector<int> v = {4, 7};
  appendint(v, 7);
  EXPECT_EQ(findint(v, 7), 1);
  EXPECT_EQ(findint(v, 5), -1);

  struct Rec {
    int other;
    int key;
  };
  Rec recs[4] = {{0, 5}, {0, 3}, {0, 5}, {0, 1}};
  int index[4] = {-1, -1, -1, -1};
  // The third argument is the number of records, with 0 for as many as the index array holds; the
  // stride leads from one key to the next past the other fields. Keys 5, 3, 5, 1 give 3, 1, 0, 2:
  // the equal keys stay in record order.
  sortindices(index, &recs[0].key, 0, sizeof(Rec));
  EXPECT_EQ(std::vector<int>(index, index + 4), std::vector<int>({3, 1, 0, 2}));
  EXPECT_EQ(recs[0].key, 5);  // records not moved

  LogCapture log;
  int small[2] = {};
  sortindices(small, &recs[0].key, 4, sizeof(Rec));  // cut to the index array
  EXPECT_EQ(small[0], 1);
  EXPECT_EQ(small[1], 0);
  EXPECT_FALSE(log.lines().empty());
}

TEST(StringCache, ContextEmptiesAndFullCacheRoundRobins) {
  StringCacheEntry cache[5];  // header + 4 slots
  // Comes before the puts because a put names no context: this lookup sets "game", and a first
  // lookup after them would empty the cache.
  EXPECT_EQ(stringcacheget(cache, 7, "game"), "");
  const char* texts[] = {"", "t1", "t2", "t3", "t4"};
  for (int id = 1; id <= 4; ++id) stringcacheput(cache, id, texts[id]);
  EXPECT_EQ(stringcacheget(cache, 3, "game"), "t3");

  // Full: slots 1, 2, 3, 4, 1 are replaced in turn.
  const int expected_slot[] = {1, 2, 3, 4, 1};
  for (int k = 0; k < 5; ++k) {
    stringcacheput(cache, 100 + k, "n");
    EXPECT_EQ(cache[expected_slot[k]].id, 100 + k) << k;
  }

  stringcachedrop(cache, 102);
  EXPECT_EQ(cache[3].id, STRINGCACHE_EMPTY);
  // The turn stands at slot 2 by now, so landing in slot 3 shows that an empty slot comes before
  // the turn.
  stringcacheput(cache, 200, "x");  // the emptied slot is taken first
  EXPECT_EQ(cache[3].id, 200);

  EXPECT_EQ(stringcacheget(cache, 200, "other game"), "");  // new context empties all
  EXPECT_EQ(cache[0].text, "other game");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(cache[i].id, STRINGCACHE_EMPTY);
}

TEST(Hash, KnownValues) {
  EXPECT_EQ(hashstring("abc"), 0x0730072Fu);
  // Every remainder length takes its own path; they must not collide here.
  EXPECT_NE(hashstring("abcd"), hashstring("abce"));
  EXPECT_NE(hashstring("ab"), hashstring("ba"));
  EXPECT_EQ(hashbytes("abcdefg", 7), hashstring("abcdefg"));
}

// The links sit behind value, at offsets other than 0, so a container that took the item's own
// address for its link would fail.
struct Thing {
  int value = 0;
  ListLink link;
  HashLink hlink;
};

static std::vector<int> values(const List& list) {
  std::vector<int> out;
  for (void* p = list.first; p; p = list_link(list, p)->next) out.push_back(static_cast<Thing*>(p)->value);
  return out;
}

TEST(List, InsertRemoveWalk) {
  Thing t[4];
  for (int i = 0; i < 4; ++i) t[i].value = i;
  List list;
  listinit(list, offsetof(Thing, link));
  listinsertbefore(list, nullptr, &t[0]);
  listinsertbefore(list, nullptr, &t[2]);
  listinsertbefore(list, &t[2], &t[1]);
  listinsertbefore(list, &t[0], &t[3]);
  EXPECT_EQ(values(list), std::vector<int>({3, 0, 1, 2}));
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.last, &t[2]);
  // Positions count from 1, which leaves 0 to mean "not in the list", as for the removed t[2]
  // below.
  EXPECT_EQ(listindexof(list, &t[1]), 3);
  EXPECT_EQ(listwalk(list, nullptr, 2), &t[1]);
  EXPECT_EQ(listwalk(list, &t[1], -2), &t[3]);
  EXPECT_EQ(listwalk(list, &t[1], 2), nullptr);

  listremove(list, &t[3]);  // first
  listremove(list, &t[2]);  // last
  listremove(list, &t[2]);  // no longer linked: nothing
  EXPECT_EQ(values(list), std::vector<int>({0, 1}));
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.first, &t[0]);
  EXPECT_EQ(list.last, &t[1]);
  EXPECT_EQ(listindexof(list, &t[2]), 0);
  EXPECT_EQ(t[2].link.prev, nullptr);
}

TEST(List, Swap) {
  Thing t[6];
  for (int i = 0; i < 6; ++i) t[i].value = i;
  List a, b;
  listinit(a, offsetof(Thing, link));
  listinit(b, offsetof(Thing, link));
  for (int i = 0; i < 3; ++i) listinsertbefore(a, nullptr, &t[i]);
  for (int i = 3; i < 6; ++i) listinsertbefore(b, nullptr, &t[i]);

  // Neighbours need care: each one's link names the other, and a plain exchange of links would
  // leave an item pointing at itself.
  listswap(a, &t[0], a, &t[1]);  // neighbours, in order
  EXPECT_EQ(values(a), std::vector<int>({1, 0, 2}));
  listswap(a, &t[2], a, &t[0]);  // neighbours, reversed
  EXPECT_EQ(values(a), std::vector<int>({1, 2, 0}));
  listswap(a, &t[1], a, &t[0]);  // the two ends
  EXPECT_EQ(values(a), std::vector<int>({0, 2, 1}));

  listswap(a, &t[1], b, &t[3]);  // last of one, first of the other
  EXPECT_EQ(values(a), std::vector<int>({0, 2, 3}));
  EXPECT_EQ(values(b), std::vector<int>({1, 4, 5}));
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(b.count, 3);
  EXPECT_EQ(a.last, &t[3]);
  EXPECT_EQ(b.first, &t[1]);
}

// Reads extra without a check. The later lookup of keys[3] with a null extra works only because
// the table leaves the callback out then.
static int value_matches(void* item, void* extra) {
  return static_cast<Thing*>(item)->value == *static_cast<int*>(extra);
}

TEST(HashTable, AddFindRemoveAndWalk) {
  Thing t[5];
  HashTable table;
  hashtableinit(table, offsetof(Thing, hlink), 4);
  // With 4 buckets, keys 1 and 5 share one. The fourth key is -2147483647 as an int, and its
  // remainder by 4 is -3, which is no bucket; taken as unsigned it gives 1.
  const int keys[5] = {1, 5, 2, static_cast<int>(0x80000001u), 5};
  for (int i = 0; i < 5; ++i) {
    t[i].value = i;
    // The key has to be in the link before the add, which files the item under it.
    t[i].hlink.key = keys[i];
    hashtableadd(table, &t[i]);
  }
  EXPECT_EQ(table.count, 5);
  // The newest of equal keys is found first; the callback can pick another.
  EXPECT_EQ(hashtablefind(table, 5, nullptr), &t[4]);
  table.compare = value_matches;
  int want = 1;
  EXPECT_EQ(hashtablefind(table, 5, &want), &t[1]);
  // A key with the top bit set lands in the bucket it is looked for in.
  EXPECT_EQ(hashtablefind(table, keys[3], nullptr), &t[3]);
  EXPECT_EQ(hashtablefind(table, 9, nullptr), nullptr);

  hashtableremove(table, &t[1]);  // in the middle of a chain of three
  hashtableremove(table, nullptr);
  EXPECT_EQ(table.count, 4);
  EXPECT_EQ(hashtablefind(table, 5, &want), nullptr);
  EXPECT_EQ(hashtablefind(table, 1, nullptr), &t[0]);

  // The walk starts from cursor 0 and a null item. Its order follows the buckets, so the values
  // are sorted before they are compared.
  std::vector<int> seen;
  int cursor = 0;
  void* item = nullptr;
  while (hashtablenext(table, cursor, item)) seen.push_back(static_cast<Thing*>(item)->value);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, std::vector<int>({0, 2, 3, 4}));
  hashtablefree(table);
}

TEST(HashTable, BadBucketCountIsRefused) {
  LogCapture log;
  HashTable table;
  // The refused table can still be passed to the other calls: the add is dropped, and find and
  // next give null.
  hashtableinit(table, offsetof(Thing, hlink), 0);
  Thing t;
  hashtableadd(table, &t);
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(hashtablefind(table, 0, nullptr), nullptr);
  int cursor = 0;
  void* item = nullptr;
  EXPECT_EQ(hashtablenext(table, cursor, item), nullptr);
  EXPECT_TRUE(log.contains("hashtableinit: bad bucket count 0"));
}
