// The script cache: found without file access, bounded by words and count,
// least valuable first out, and safe for the scripts that run meanwhile.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/script_fixture.h"

namespace {

// A 16-bit script (header 4) of `words` body words whose root ends at once.
std::vector<uint8_t> padded_script(int words) {
  std::vector<int> w = {4, 0, 2, 0, 0};
  w.resize(static_cast<size_t>(words) + 2, 0);
  return words_to_bytes(w);
}

bool cached(int id) {
  for (CachedScript* s = script_cache[id & 255]; s; s = s->next)
    if (s->id == id) return true;
  return false;
}

int cached_count() {
  int n = 0;
  for (CachedScript* head : script_cache)
    for (CachedScript* s = head; s; s = s->next) ++n;
  return n;
}

using ScriptCache = ScriptTest;

TEST_F(ScriptCache, ACachedScriptNeedsNoFile) {
  scripts("(script 1 s (do (set g0 1)))");
  CachedScript* s = load_script(1);
  ASSERT_NE(s, nullptr);
  plat_remove_file(dir.file("1.hsz"));
  EXPECT_EQ(load_script(1), s);
  EXPECT_EQ(scripts_loaded_count, 1);
  EXPECT_EQ(script_words_cached, s->size);
  // Ids 1 and 257 share a bucket.
  script_bytes(257, padded_script(3));
  ASSERT_NE(load_script(257), nullptr);
  EXPECT_EQ(load_script(1), s);
  EXPECT_EQ(script_cache[1]->id, 257) << "the newer entry heads the bucket";
}

TEST_F(ScriptCache, CountLimitEvictsFirst) {
  for (int id = 1; id <= 361; ++id) script_bytes(id, padded_script(3));
  for (int id = 1; id <= 360; ++id) ASSERT_NE(load_script(id), nullptr);
  EXPECT_EQ(scripts_loaded_count, 360);
  ASSERT_NE(load_script(361), nullptr);
  EXPECT_LE(scripts_loaded_count, 337);
  EXPECT_EQ(scripts_loaded_count, cached_count());
  EXPECT_TRUE(cached(361));
}

// With a target above 32768 eviction frees more than the bare excess: six
// scripts of 10000 words and a seventh ask for 55536 words, which becomes 45889.
TEST_F(ScriptCache, WordLimitAsksForASmallerCache) {
  for (int id = 1; id <= 7; ++id) script_bytes(id, padded_script(10000));
  for (int id = 1; id <= 6; ++id) ASSERT_NE(load_script(id), nullptr);
  EXPECT_EQ(script_words_cached, 60000);
  ASSERT_NE(load_script(7), nullptr);
  EXPECT_EQ(script_words_cached, 50000) << "two freed, not one";
  EXPECT_EQ(scripts_loaded_count, 5);
  EXPECT_EQ(cached_count(), 5);
}

// Started more often and more lately scores higher; the lowest goes first.
TEST_F(ScriptCache, LeastValuableGoFirst) {
  for (int id = 1; id <= 4; ++id) script_bytes(id, padded_script(20000));
  ASSERT_TRUE(run(2));
  ASSERT_TRUE(run(1));
  ASSERT_TRUE(run(1));
  ASSERT_TRUE(run(3));
  ASSERT_TRUE(run(3));
  ASSERT_TRUE(run(3));
  // Scores: 2 started once (-5 + 1), 1 twice (-3 + 2), 3 three times (0 + 3), less 312 for the size.
  ASSERT_NE(load_script(4), nullptr);
  EXPECT_FALSE(cached(2));
  EXPECT_TRUE(cached(1));
  EXPECT_TRUE(cached(3));
  EXPECT_EQ(script_words_cached, 60000);
}

// Package opening zeroes the two counts before it empties the cache: every script is freed all the same.
TEST_F(ScriptCache, EmptyingFreesEveryScriptWhateverTheCounts) {
  scripts("(script 1 a (do)) (script 2 b (do)) (script 3 c :version 0 :header 10 (do))");
  for (int id = 1; id <= 3; ++id) ASSERT_NE(load_script(id), nullptr);
  scripts_loaded_count = 0;
  script_words_cached = 0;
  killscripts_and_cache();
  EXPECT_EQ(cached_count(), 0);
  EXPECT_EQ(scripts_loaded_count, 0);
  EXPECT_EQ(script_words_cached, 0);
  // Empty scripts (size 0) are freed too.
  script_bytes(4, std::vector<uint8_t>{10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NE(load_script(4), nullptr);
  evict_scripts(0);
  EXPECT_EQ(cached_count(), 0);
}

// A running script whose code is evicted by the script it calls reloads it and
// goes on; the cache stays within its bounds all the while.
TEST_F(ScriptCache, EvictionWhileScriptsRun) {
  std::string padding;
  for (int i = 0; i < 2000; ++i) padding += " (add 1 2)";  // 12 words each with the do's offset: 24000
  scripts("(script 1 caller :vars 1 (do (set l0 (call big 6)) (set g0 (add l0 1))" + padding + " (set g1 7)))"
          "(script 2 big :args 1 (do (return (mul l0 7))" + padding + padding + "))");
  ASSERT_NE(load_script(1), nullptr);
  int caller_size = load_script(1)->size;
  ASSERT_NE(load_script(2), nullptr);
  ASSERT_GT(caller_size + load_script(2)->size, SCRIPT_MAX_WORDS) << "the two do not fit together";
  killscripts_and_cache();
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 43);
  EXPECT_EQ(script_globals[1], 7);
  EXPECT_LE(script_words_cached, SCRIPT_MAX_WORDS);
  EXPECT_EQ(current_script_index, -1);
  EXPECT_TRUE(script_errors().empty()) << script_errors()[0];
}

// A start that fails after its load evicted the caller leaves the caller's
// node to be found again in its reloaded code.
TEST_F(ScriptCache, FailedStartAfterEviction) {
  std::string padding;
  for (int i = 0; i < 2800; ++i) padding += " (add 1 2)";  // 33600 words with the do's offsets
  scripts("(script 1 filler :vars 256 (do))"
          "(script 2 caller :vars 200 (do (set g0 (call big)) (set g1 5)" + padding + " (add 1 2)))"
          "(script 3 big :vars 100 (do" + padding + "))");
  for (int i = 0; i < 7; ++i) ASSERT_EQ(start_script(1, current_script_index + 1, false, "fill", 0), 1);
  ASSERT_TRUE(run(2));  // 7 x 256 + 200 + 100 > 2048
  EXPECT_EQ(script_globals[0], 0);
  EXPECT_EQ(script_globals[1], 5);
  EXPECT_EQ(script_errors(),
            std::vector<std::string>{"Scripterr(6): failed to load indirect script 3 big, script heap overflow"});
  EXPECT_LE(script_words_cached, SCRIPT_MAX_WORDS);
  EXPECT_EQ(current_script_index, -1) << "the fillers below were handed the value and ended";
}

}  // namespace
