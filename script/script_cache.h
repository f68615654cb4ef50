// Compiled script files read into memory, and the cache that keeps them so
// that scripts started again need no file access; the least valuable scripts
// are freed when it grows past its limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptInstance;

// One loaded compiled script, owned by script_cache.
struct CachedScript {
  int id = 0;
  int users = 0;          // running instances that use it
  int times_started = 0;  // popularity, for the keep score
  int last_use = 0;       // script_use_counter when last started or touched
  std::vector<int> code;  // the body, every word widened to 32 bits
  int size = 0;           // body words
  int variables = 0;      // local slots an instance needs (0..256)
  int arguments = 0;      // how many locals are arguments (0..variables), 999 when the file does not say
  int string_table = 0;   // the string table's offset in body words, 0 none
  // Per body word, what the stepper knows of a node there, found once at load
  // (script_decode_nodes) so that running the script need not check it again.
  std::vector<uint16_t> node_flags;
  // Found with them: the deepest path (nodes above the root) from which a node
  // may still be entered, size / 3 - 2, and how many locals take arguments.
  int deepest_parent = 0;
  int argument_slots = 0;
  CachedScript* next = nullptr;      // next entry of the bucket
  CachedScript** link_to_this = nullptr;  // the bucket slot or next field pointing here
};

constexpr int SCRIPT_CACHE_BUCKETS = 256;
constexpr int SCRIPT_MAX_WORDS = 65536;      // one script's body, and the whole cache
constexpr int SCRIPT_CACHE_MAX_COUNT = 360;  // scripts loaded before eviction runs
constexpr int SCRIPT_CACHE_KEEP_BELOW = 337; // eviction leaves fewer than this many

extern CachedScript* script_cache[SCRIPT_CACHE_BUCKETS];  // bucket id AND 255, newest first
extern int scripts_loaded_count;  // scripts in the cache
extern int script_words_cached;   // the sum of their sizes
extern int script_use_counter;    // advanced by starts and touches

// The cached script of id, else loads it from the temporary folder ("N.hsz",
// "N.hsx") or the working folder ("N.hsx"). A missing or malformed file is a
// level-6 script error and gives nullptr.
CachedScript* load_script(int id);
// Frees cached scripts, least valuable first, until at most target words and
// fewer than 337 scripts are cached; running instances of a freed script lose
// their code and reload it. Target 0 frees every script and zeroes both counts.
void evict_scripts(int target);
// Gives the instance its script when eviction took it (touch: the caller runs
// it, which counts as a use). False when it cannot be reloaded: every script
// has then been ended.
bool ensurescriptloaded(ScriptInstance& instance, bool touch);
// The string literal at offset (words from the string table) of a script:
// false, with a level-6 script error, when it does not lie wholly in the body.
bool script_string_literal(const CachedScript& script, int offset, std::string& text);
// Frees every cached script and zeroes the counters.
void script_cache_reset();
