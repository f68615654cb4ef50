/*
 * Tests a sprite cache in which frames are found by key and counted by reference. The cache holds
 * one reference of its own; once it is the last holder, the entry joins list B, where its cost
 * counts against a budget and it may be evicted. Finding the sprite again takes it off that list.
 * SetUp and TearDown start and shut down the global cache around each test, and the tests read its
 * hash table, list and running cost directly.
 */
#include "gfx/sprite_cache.h"

#include <vector>

#include "gfx/frame.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class SpriteCache : public ::testing::Test {
 protected:
  void SetUp() override { sprite_cache_init(); }
  void TearDown() override {
    sprite_empty_cache();
    sprite_cache_shutdown();
  }
  // A cached frame array of the given cost that nobody but the cache holds.
  static SpriteCacheEntry* released(int key, int cost) {
    // Cost is the pixel count divided by 4096, rounded down, plus 1. A width of 4096 and a height
    // of cost - 1 therefore give exactly the cost asked for; cost 1 needs its own case because the
    // height would be 0.
    Frame* f = cost == 1 ? frame_create(1, 1) : frame_create(4096, cost - 1);
    sprite_cache_add(key, f);
    // Fetched before the release, which clears the pointer f. The release can also evict the entry
    // at once, so the returned pointer may be used only while the entry is known to be cached.
    SpriteCacheEntry* e = f->cacheentry;
    frame_release(f);
    return e;
  }
  // Walks from the newest end towards the end where eviction begins.
  static std::vector<int> list_keys() {
    std::vector<int> keys;
    for (void* at = sprcacheB.first; at; at = list_link(sprcacheB, at)->next)
      keys.push_back(static_cast<SpriteCacheEntry*>(at)->hash_link.key);
    return keys;
  }
  TestGraphics graphics;
};

TEST_F(SpriteCache, SharedFramesCountTheirHoldersAndComeBackFromTheList) {
  Frame* a = frame_create(20, 20, 8);
  sprite_cache_add(7, a);
  // One reference for the creator and one for the cache.
  EXPECT_EQ(a->refcount, 2);
  EXPECT_EQ(sprite_cache_cost(a), 1);
  Frame* b = sprite_cache_find(7);
  EXPECT_EQ(b, a);
  EXPECT_EQ(a->refcount, 3);
  frame_release(a);
  frame_release(b);
  EXPECT_EQ(b, nullptr);
  // Looks in the hash table directly, since sprite_cache_find would take a reference and pull the
  // entry off the list.
  SpriteCacheEntry* e = static_cast<SpriteCacheEntry*>(hashtablefind(sprcache, 7, nullptr));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Bcached);
  EXPECT_EQ(e->p->refcount, 1);
  EXPECT_EQ(sprcacheB_used, 1);
  Frame* c = sprite_cache_find(7);
  EXPECT_FALSE(e->Bcached);
  EXPECT_EQ(c->refcount, 2);
  EXPECT_EQ(sprcacheB_used, 0);
  frame_release(c);
  EXPECT_EQ(sprite_cache_find(8), nullptr);
}

TEST_F(SpriteCache, CostlySetsGoNearerToEviction) {
  released(5, 5);
  released(4, 4);
  released(3, 3);
  EXPECT_EQ(list_keys(), (std::vector<int>{3, 4, 5}));
  // The costlier set goes in behind 3 and 4 instead of at the front. The list then costs 5 + 4 + 3
  // + 10 = 22.
  released(10, 10);
  EXPECT_EQ(list_keys(), (std::vector<int>{3, 4, 10, 5}));
  EXPECT_EQ(sprcacheB_used, 22);
}

TEST_F(SpriteCache, ReleasingPastTheBudgetEvictsFromTheEvictionEnd) {
  released(1, 100);
  released(2, 100);
  released(3, 50);
  EXPECT_EQ(list_keys(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(sprcacheB_used, 250);
  Frame* strip = frame_create(20, 3200);
  // 20 * 3200 = 64000 pixels make 15 whole blocks of 4096, plus 1.
  EXPECT_EQ(sprite_cache_cost(strip), 16);
  sprite_cache_add(100000000, strip);
  frame_release(strip);
  EXPECT_EQ(list_keys(), (std::vector<int>{100000000, 3, 2}));
  // 250 + 16 = 266 is over the budget, so key 1 at the far end goes with its cost of 100, leaving
  // 166.
  EXPECT_EQ(sprcacheB_used, 166);
  EXPECT_EQ(hashtablefind(sprcache, 1, nullptr), nullptr);
}

TEST_F(SpriteCache, ASetCostingMoreThanTheBudgetIsFreedAtOnce) {
  released(1, 20);
  released(2, 300);
  // The 300 does not fit even in an empty list, so the 20 is evicted along with it.
  EXPECT_TRUE(list_keys().empty());
  EXPECT_EQ(sprcacheB_used, 0);
  EXPECT_EQ(sprcache.count, 0);
}

TEST_F(SpriteCache, EmptyingReportsHeldSetsAndKeepsThem) {
  released(1, 1);
  Frame* held = frame_create(20, 20, 8);
  sprite_cache_add(4000001, held);
  LogCapture log;
  // The unreferenced set is freed, while the held one is reported and stays in the table: cost 0
  // on the list, but one item left. After its release a second emptying frees it silently.
  sprite_empty_cache();
  EXPECT_TRUE(log.contains("warning: leaked sprite 4000001 with 2 references"));
  EXPECT_TRUE(log.contains("sprite_empty_cache: corruption: sprcacheB_used=0 items=1"));
  EXPECT_EQ(sprcache.count, 1);
  frame_release(held);
  log.clear();
  sprite_empty_cache();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(sprcache.count, 0);
}

TEST_F(SpriteCache, PurgeTouchesOnlyTilesets) {
  // Both sets are released and could be evicted; the purge takes 100000005 and leaves 4000001.
  released(100000005, 16);
  released(4000001, 1);
  sprite_cache_purge_tilesets();
  EXPECT_EQ(list_keys(), (std::vector<int>{4000001}));
}

}  // namespace
