/*
 * Finds compiled scripts by id in a hash table of linked buckets, or reads, checks and decodes
 * their files and links them in. Room is made before a new entry is allocated, and the entry joins
 * its bucket only when complete, so a failed load leaves no half-built script behind. Running
 * instances hold plain pointers into the entries; freeing an entry nulls those pointers, and
 * ensurescriptloaded must restore them before the code is used again. The count and word totals
 * decide when eviction runs, so linking and freeing have to keep them in step.
 */
#include "script/script_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/packed_strings.h"
#include "data/temp_folder.h"
#include "platform/platform.h"
#include "script/script_instances.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

CachedScript* script_cache[SCRIPT_CACHE_BUCKETS];
int scripts_loaded_count = 0;
int script_words_cached = 0;
int script_use_counter = 0;

namespace {

constexpr int HEADER_BYTES_READ = 12;

// The first of the places a script file may be, "" when none holds it.
std::string script_file(int id) {
  std::string n = std::to_string(id);
  for (const char* ext : {".hsz", ".hsx"}) {
    std::string path = plat_path_join(temp_folder, n + ext);
    if (file_exists(path)) return path;
  }
  std::string path = working_lump(n + ".hsx");
  return file_exists(path) ? path : "";
}

// Low byte first and signed: bytes FF FF give -1, so a header length of 32768 or more turns
// negative and is refused as too short.
int16_t word_at(const uint8_t* b, int at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

void refuse(const std::string& message) { Scripterr(message, 6); }

// The file's header fields, checked; false (reported) for a file to refuse.
struct ScriptHeader {
  int length_bytes = 0, variables = 0, arguments = 0, word_size = 2;
  int64_t size = 0, string_table = 0;
};

bool read_header(FileHandle& f, const std::string& n, ScriptHeader& h) {
  int64_t length = f.length();
  if (length < 10) {
    refuse("script " + n + " corrupt (" + std::to_string(length) + " bytes)");
    return false;
  }
  // Zeroed because a file of 10 or 11 bytes passes the length test yet cannot fill all 12.
  uint8_t head[HEADER_BYTES_READ] = {};
  f.read(head, sizeof head);
  h.length_bytes = word_at(head, 0);
  if (h.length_bytes < 4) {
    refuse("script " + n + " is corrupt (header length " + std::to_string(h.length_bytes) + ")");
    return false;
  }
  int H = h.length_bytes;
  h.variables = std::clamp<int>(word_at(head, 2), 0, 256);
  h.arguments = H >= 6 ? std::clamp<int>(word_at(head, 4), 0, h.variables) : 999;
  int version = H >= 8 ? word_at(head, 6) : 0;
  if (version > 2) {
    refuse("script " + n + " is in an unsupported format");
    return false;
  }
  h.word_size = version <= 0 ? 2 : 4;
  int64_t table_bytes = 0;
  if (H >= 12)
    table_bytes = static_cast<int32_t>(head[8] | head[9] << 8 | head[10] << 16 | static_cast<uint32_t>(head[11]) << 24);
  else if (H == 10)
    table_bytes = word_at(head, 8);
  // The file gives the table's place in bytes from its start. With a 12-byte header, 4-byte words
  // and the table at byte 412, the offset is (412 - 12) / 4 = 100 body words.
  h.string_table = table_bytes != 0 ? (table_bytes - H) / h.word_size : 0;
  // A file shorter than its header has an empty body.
  h.size = std::max<int64_t>((length - H) / h.word_size, 0);
  if (h.size > SCRIPT_MAX_WORDS) {
    // Subtracting 99 rather than 100 keeps a small excess from showing as 0%: 65537 words give 100
    // - 99 = 1%, and 98304 give 150 - 99 = 51%.
    refuse("Script " + n + " exceeds maximum size by " + std::to_string(h.size * 100 / SCRIPT_MAX_WORDS - 99) + "%");
    return false;
  }
  if (h.string_table < 0 || h.string_table > h.size) {
    refuse("Script " + n + " corrupt; bad string table offset");
    return false;
  }
  return true;
}

void read_body(FileHandle& f, const ScriptHeader& h, std::vector<int>& code) {
  std::vector<uint8_t> bytes(static_cast<size_t>(h.size) * h.word_size);
  f.seek(h.length_bytes + 1);
  f.read_fill(bytes.data(), bytes.size());
  const uint8_t* b = bytes.data();
  for (size_t i = 0; i < code.size(); ++i, b += h.word_size) {
    if (h.word_size == 2)
      code[i] = word_at(b, 0);
    else
      code[i] = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
}

void insert_entry(CachedScript* s) {
  CachedScript*& head = script_cache[s->id & 255];
  s->next = head;
  // Must come before head is changed, while it still names the old first entry, whose back link
  // now has to point at the new entry's next field.
  if (head) head->link_to_this = &s->next;
  s->link_to_this = &head;
  head = s;
  ++scripts_loaded_count;
  script_words_cached += s->size;
}

// Unlinks and frees an entry; instances that ran it lose their code and reload it.
void free_entry(CachedScript* s) {
  script_words_cached -= s->size;
  --scripts_loaded_count;
  // Every running instance is looked at, whatever the users count says.
  for (int i = 0; i <= current_script_index && i < SCRIPT_INSTANCES; ++i)
    if (script_instances[i].script == s) {
      script_instances[i].script = nullptr;
      script_instances[i].code = nullptr;
    }
  *s->link_to_this = s->next;
  // Without this the following entry would later unlink itself by writing into the entry deleted
  // here.
  if (s->next) s->next->link_to_this = s->link_to_this;
  delete s;
}

// Higher scores are kept longer. Age costs at most 400, and popularity rises one for one to 99
// starts, then by one per 16, up to 200. A script last used 50 counts ago, started 164 times and
// 640 words long scores -50 + 104 - 10 = 44.
int keep_score(const CachedScript& s) {
  int64_t recency = std::max<int64_t>(int64_t{s.last_use} - script_use_counter, -400);
  int t = s.times_started;
  int popularity = t < 100 ? t : t < 1700 ? t / 16 + 94 : 200;
  return static_cast<int>(recency) + popularity - s.size / 64;
}

}  // namespace

CachedScript* load_script(int id) {
  for (CachedScript* s = script_cache[id & 255]; s; s = s->next)
    if (s->id == id) return s;
  std::string n = std::to_string(id);
  std::string path = script_file(id);
  FileHandle f;
  if (path.empty() || f.open(path, FILE_READ) != FILE_OK) {
    refuse("script id " + n + " does not exist");
    return nullptr;
  }
  ScriptHeader h;
  if (!read_header(f, n, h)) return nullptr;
  int size = static_cast<int>(h.size);
  // The target is what may remain beside the new script, so a script of the full 65536 words gives
  // 0 and empties the cache.
  if (script_words_cached + size > SCRIPT_MAX_WORDS || scripts_loaded_count >= SCRIPT_CACHE_MAX_COUNT)
    evict_scripts(SCRIPT_MAX_WORDS - size);
  CachedScript* s = nullptr;
  try {
    s = new CachedScript;
    s->code.assign(static_cast<size_t>(size), 0);
    read_body(f, h, s->code);
  } catch (const std::bad_alloc&) {
    // The entry is not linked or counted yet, so a plain delete is enough; s is still null when
    // its own allocation failed, which delete accepts.
    delete s;
    refuse("Could not allocate memory to load script");
    return nullptr;
  }
  s->id = id;
  s->size = size;
  s->variables = h.variables;
  s->arguments = h.arguments;
  s->string_table = static_cast<int>(h.string_table);
  try {
    script_decode_nodes(*s);
  } catch (const std::bad_alloc&) {
    delete s;
    refuse("Could not allocate memory to load script");
    return nullptr;
  }
  insert_entry(s);
  return s;
}

void evict_scripts(int target) {
  if (target <= 0) {
    // head must be a reference to the bucket slot: free_entry moves the slot on to the next entry,
    // and that is what ends the inner loop.
    for (CachedScript*& head : script_cache)
      while (head) free_entry(head);
    scripts_loaded_count = 0;
    script_words_cached = 0;
    return;
  }
  // Ascending keep score; an equal score goes after the earlier ones.
  std::vector<std::pair<int, CachedScript*>> order;
  order.reserve(static_cast<size_t>(std::max(scripts_loaded_count, 0)) + 1);
  for (CachedScript* head : script_cache)
    for (CachedScript* s = head; s; s = s->next) {
      std::pair<int, CachedScript*> e{keep_score(*s), s};
      auto at = std::upper_bound(order.begin(), order.end(), e,
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
      order.insert(at, e);
    }
  // A near-full request asks for a smaller cache, so that eviction does not run again at once.
  if (target > 32768) target = static_cast<int>(std::nearbyint(target * (1 - (target - 32768) * 0.5 / 65536)));
  // Stops only when both the word and the count limits hold. A target above 32768 has been lowered
  // by now: 49152 is scaled by 0.875 to 43008.
  for (const auto& e : order) {
    if (script_words_cached <= target && scripts_loaded_count < SCRIPT_CACHE_KEEP_BELOW) break;
    free_entry(e.second);
  }
}

bool ensurescriptloaded(ScriptInstance& instance, bool touch) {
  // A start is counted only when the instance is given its script, so repeated touches of a loaded
  // one do not raise its popularity.
  if (!instance.script) {
    CachedScript* s = load_script(instance.id);
    if (!s) {
      kill_all_scripts();
      return false;
    }
    instance.script = s;
    instance.code = s->code.data();
    ++s->users;
    if (touch) ++s->times_started;
  }
  // A script touched again within ten counts keeps its older last use.
  if (touch && instance.script->last_use <= int64_t{script_use_counter} - 10)
    instance.script->last_use = ++script_use_counter;
  return true;
}

bool script_string_literal(const CachedScript& script, int offset, std::string& text) {
  int64_t p = int64_t{script.string_table} + offset;
  bool inside = p >= 0 && p < script.size;
  if (inside) {
    // The length word is followed by characters packed four to a word. A length of 5 takes (5 + 3)
    // / 4 = 2 words, so with p = 10 the last is word 12 and the body needs at least 13.
    int64_t length = script.code[static_cast<size_t>(p)];
    inside = length >= 0 && p + (length + 3) / 4 < script.size;
  }
  if (!inside) {
    refuse("script corrupt: illegal string offset");
    return false;
  }
  text = read_counted_string_at(script.code, static_cast<int>(p));
  return true;
}

void script_cache_reset() {
  evict_scripts(0);
  // Safe only after the entries are gone, since their last_use values would otherwise lie ahead of
  // the counter and raise their scores.
  script_use_counter = 0;
}
