/*
 * Moves NPC definitions and placements between map files, int buffers and arrays in memory. Map
 * files hold 16-bit words after a short header: definitions lie record by record, placements as
 * one block per field. The int buffers use the same block layout but also carry movement and shift
 * positions by an offset. Both ways of loading placements end in check_npc_placements, so that
 * later code can index definitions by id. The load, save and clear routines work on the spans they
 * are given; only npcs_reset touches the global arrays.
 */
#include "data/npcs.h"

#include <cmath>
#include <cstdint>

#include "data/debug_log.h"
#include "data/map_file_io.h"

NPCType npc_defs[NPC_DEF_COUNT];
NPCInstance npc_instances[NPC_INSTANCE_COUNT];

namespace {

// Loading skips these leading bytes, and saving has map_file_rewrite keep them as they were.
constexpr int BSAVE_HEADER = 7;
// The ints per NPC in a buffer: x, y, id, dir, frame, xgo and ygo.
constexpr int NPC_SER_FIELDS = 7;
// The header plus 3000 bytes of data, which for placements is five blocks of 600.
constexpr int NPC_FILE_BYTES = 3007;

// The place in this table is both the field number k and the word's place in a stored definition,
// so the order must not change. Speed is number 3, which SaveNPCDefinitions relies on.
constexpr int NPCType::* kDefFields[NPC_DEF_FIELDS] = {
    &NPCType::picture,        &NPCType::palette,        &NPCType::move_type, &NPCType::speed,
    &NPCType::text_box,       &NPCType::facing,         &NPCType::item,      &NPCType::push_type,
    &NPCType::activation,     &NPCType::tag_condition1, &NPCType::tag_condition2,
    &NPCType::one_time,       &NPCType::script,         &NPCType::script_arg, &NPCType::vehicle};

bool def_field_ok(int k) { return k >= 0 && k < NPC_DEF_FIELDS; }

void log_cleared(const char* routine, int cleared) {
  if (cleared > 0) debug(std::string(routine) + ": " + std::to_string(cleared) + " bad NPC ids made free");
}

// Checked before anything is read or written, so a refused call changes neither the arrays nor
// pos. The sum is 64-bit so that a large pos cannot overflow: 10 NPCs at pos 5 need a buffer of 75
// ints.
bool ser_range_ok(const char* routine, int pos, size_t buffer_size, int count) {
  if (count >= 0 && count <= NPC_INSTANCE_COUNT && pos >= 0 &&
      int64_t{pos} + int64_t{NPC_SER_FIELDS} * count <= static_cast<int64_t>(buffer_size)) {
    return true;
  }
  debug(std::string(routine) + ": " + std::to_string(count) + " NPCs at " + std::to_string(pos) +
        " do not fit in " + std::to_string(buffer_size) + " ints");
  return false;
}

// Halves round to the even neighbour, as the tile words were always written.
int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Placement data comes from map lumps, saved games and remembered states: an id
// that names no definition would index past npc_defs, so it frees the slot.
int check_npc_placements(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int count) {
  int cleared = 0;
  for (int i = 0; i < count; ++i) {
    NPCInstance& n = npcs[i];
    // Negative ids down to -NPC_DEF_COUNT are kept as valid; 0 already means a free slot and is
    // not counted.
    if (n.id != 0 && (n.id < -NPC_DEF_COUNT || n.id > NPC_DEF_COUNT)) {
      n.id = 0;
      ++cleared;
    }
    // Keeps the low two bits, so the result is 0 to 3 even for odd input: 5 becomes 1 and -1
    // becomes 3.
    n.dir &= 3;
    n.frame &= 3;
  }
  return cleared;
}

void SetNPCDefField(NPCType& def, int k, int value) {
  if (!def_field_ok(k)) {
    debug("Attempt to write NPC data out-of-range. offset=" + std::to_string(k) + " value=" + std::to_string(value));
    return;
  }
  def.*kDefFields[k] = value;
}

int GetNPCDefField(const NPCType& def, int k) {
  if (!def_field_ok(k)) {
    debug("Attempt to read NPC data out-of-range. offset=" + std::to_string(k));
    return 0;
  }
  return def.*kDefFields[k];
}

// Works like GetNPCDefField; only the logged text differs.
int read_npc_int(const NPCType& def, int k) {
  if (!def_field_ok(k)) {
    debug("read_npc_int: " + std::to_string(k) + " is an invalid integer offset");
    return 0;
  }
  return def.*kDefFields[k];
}

void write_npc_int(NPCType& def, int k, int value) {
  if (!def_field_ok(k)) {
    debug("write_npc_int: " + std::to_string(k) + " is an invalid integer offset");
    return;
  }
  def.*kDefFields[k] = value;
}

void LoadNPCDefinitions(const std::string& name, std::span<NPCType, NPC_DEF_COUNT> defs) {
  std::vector<uint8_t> bytes;
  // A missing file thus gives definitions with palette 0, not the -1 that ClearNPCDefinitions
  // sets.
  map_file_read_at(name, 0, NPC_FILE_BYTES, bytes);  // short or missing: zeros
  for (int i = 0; i < NPC_DEF_COUNT; ++i) {
    for (int k = 0; k < NPC_DEF_FIELDS; ++k) {
      // Each definition takes 30 bytes: field 3 of definition 2 is at 7 + 60 + 6 = byte 73.
      SetNPCDefField(defs[i], k, map_word(bytes, BSAVE_HEADER + 30 * i + 2 * k));
    }
    // The file's 3 stands for another speed in memory; SaveNPCDefinitions turns it back.
    if (defs[i].speed == 3) defs[i].speed = NPC_SPEED_STORED_3;
  }
}

bool SaveNPCDefinitions(const std::string& name, std::span<const NPCType, NPC_DEF_COUNT> defs) {
  std::vector<uint8_t> body;
  body.reserve(NPC_DEF_COUNT * NPC_DEF_FIELDS * 2);
  for (const NPCType& d : defs) {
    for (int k = 0; k < NPC_DEF_FIELDS; ++k) {
      int v = read_npc_int(d, k);
      // Undoes the change made on loading. A speed of 3 set in memory is also written as 3, and so
      // loads as NPC_SPEED_STORED_3.
      if (k == 3 && v == NPC_SPEED_STORED_3) v = 3;
      put_map_word(body, v);
    }
  }
  return map_file_rewrite(name, BSAVE_HEADER, body);
}

void ClearNPCDefinitions(std::span<NPCType, NPC_DEF_COUNT> defs) {
  for (NPCType& d : defs) {
    for (int k = 0; k < NPC_DEF_FIELDS; ++k) d.*kDefFields[k] = 0;
    d.palette = -1;
  }
}

void LoadNPCLocations(const std::string& name, std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs) {
  std::vector<uint8_t> bytes;
  map_file_read_at(name, 0, NPC_FILE_BYTES, bytes);
  // Blocks 0 to 4 hold x, y, id, dir and frame: word 2 of block 1 is at 7 + 600 + 4 = byte 611.
  auto word = [&](int block, int i) { return map_word(bytes, BSAVE_HEADER + 600 * block + 2 * i); };
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) {
    NPCInstance& n = npcs[i];
    n.x = word(0, i) * 20;
    // The stored row is one more than the row in memory: word 5 gives y 80, and saving gives 80 /
    // 20 + 1 = 5 again.
    n.y = word(1, i) * 20 - 20;
    n.id = word(2, i);
    n.dir = word(3, i);
    n.frame = word(4, i);
    // The file has no words for movement, so a loaded NPC starts at rest.
    n.xgo = 0;
    n.ygo = 0;
  }
  // Slots from NPC_MAP_PLACEMENTS on are neither filled nor checked here and keep their old
  // contents.
  log_cleared("LoadNPCLocations", check_npc_placements(npcs, NPC_MAP_PLACEMENTS));
}

bool SaveNPCLocations(const std::string& name, std::span<const NPCInstance, NPC_INSTANCE_COUNT> npcs) {
  std::vector<uint8_t> body;
  body.reserve(5 * NPC_MAP_PLACEMENTS * 2);
  // A position between tiles is lost: x 30 is 1.5 tiles and is stored as 2, and x 50 is 2.5 tiles
  // and is stored as 2 as well.
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) put_map_word(body, round_half_even(npcs[i].x / 20.0));
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) put_map_word(body, round_half_even(npcs[i].y / 20.0 + 1.0));
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) put_map_word(body, npcs[i].id);
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) put_map_word(body, npcs[i].dir);
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) put_map_word(body, npcs[i].frame);
  return map_file_rewrite(name, BSAVE_HEADER, body);
}

bool SerNPCLocations(std::span<const NPCInstance, NPC_INSTANCE_COUNT> npcs, int& pos, std::span<int> buffer,
                     int count, int dx, int dy) {
  if (!ser_range_ok("SerNPCLocations", pos, buffer.size(), count)) return false;
  int p = pos;
  // Unsigned arithmetic: the offsets come from the caller and must wrap, not trap.
  auto sub = [](int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); };
  // One whole block per field, in the order DeSerNPCLocations expects. Reading back with the same
  // dx and dy restores the positions.
  for (int i = 0; i < count; ++i) buffer[p++] = sub(npcs[i].x, dx);
  for (int i = 0; i < count; ++i) buffer[p++] = sub(npcs[i].y, dy);
  for (int i = 0; i < count; ++i) buffer[p++] = npcs[i].id;
  for (int i = 0; i < count; ++i) buffer[p++] = npcs[i].dir;
  for (int i = 0; i < count; ++i) buffer[p++] = npcs[i].frame;
  for (int i = 0; i < count; ++i) buffer[p++] = npcs[i].xgo;
  for (int i = 0; i < count; ++i) buffer[p++] = npcs[i].ygo;
  // Moved on only after success, past 7 * count ints, so that the caller can go on writing from
  // there.
  pos = p;
  return true;
}

bool DeSerNPCLocations(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int& pos, std::span<const int> buffer,
                       int count, int dx, int dy) {
  if (!ser_range_ok("DeSerNPCLocations", pos, buffer.size(), count)) return false;
  auto add = [](int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); };
  // The seven blocks of count words, one field each, read in one pass over
  // the NPCs: a sanitized build checks far less than in a pass per block.
  const int* w = buffer.data() + pos;
  // w walks the x block, and w[k * count] is the same NPC's word in block k. With count 3, the id
  // of NPC 1 is at pos + 1 + 6.
  for (NPCInstance* n = npcs.data(), *end = n + count; n != end; ++n, ++w) {
    n->x = add(w[0], dx);
    n->y = add(w[count], dy);
    n->id = w[2 * count];
    n->dir = w[3 * count];
    n->frame = w[4 * count];
    n->xgo = w[5 * count];
    n->ygo = w[6 * count];
  }
  pos += NPC_SER_FIELDS * count;
  // Buffer ids are as unchecked as those of a file, so bad ones are freed before the array is
  // used.
  log_cleared("DeSerNPCLocations", check_npc_placements(npcs, count));
  return true;
}

void ClearNPCLocations(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int count) {
  // A count out of range, such as -1, clears every slot.
  if (count < 0 || count > NPC_INSTANCE_COUNT) count = NPC_INSTANCE_COUNT;
  for (int i = 0; i < count; ++i) npcs[i] = NPCInstance{};
}

void npcs_reset() {
  // Gives default-built values, not those of ClearNPCDefinitions, which sets each field itself.
  for (NPCType& d : npc_defs) d = NPCType{};
  for (NPCInstance& n : npc_instances) n = NPCInstance{};
}
