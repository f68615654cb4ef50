// NPC definitions (what an NPC looks like and does; the map's "n" lump) and
// NPC placements (where each stands; the map's "l" lump and saved games).
#pragma once

#include <span>
#include <string>
#include <vector>

struct Frame;
struct Pal16;

constexpr int NPC_DEF_COUNT = 100;       // definitions 0..99
constexpr int NPC_DEF_FIELDS = 15;       // stored fields 0..14
constexpr int NPC_INSTANCE_COUNT = 301;  // placements 0..300
constexpr int NPC_MAP_PLACEMENTS = 300;  // placements 0..299 come from the map
constexpr int NPC_SPEED_STORED_3 = 10;   // a stored speed 3 is held as 10

struct NPCType {
  int picture = 0;
  int palette = 0;  // -1: the sprite set's default palette
  int move_type = 0;
  int speed = 0;
  int text_box = 0;
  int facing = 0;
  int item = 0;  // item id + 1
  int push_type = 0;
  int activation = 0;
  int tag_condition1 = 0;
  int tag_condition2 = 0;
  int one_time = 0;
  int script = 0;
  int script_arg = 0;
  int vehicle = 0;  // vehicle id + 1
  Frame* sprite = nullptr;
  Pal16* pal = nullptr;
};

struct NPCInstance {
  int x = 0, y = 0;      // pixels
  int xgo = 0, ygo = 0;  // pixels still to walk
  int id = 0;            // definition + 1; negative hidden; 0 free
  int dir = 0;           // 0 up, 1 right, 2 down, 3 left
  int frame = 0;         // walk counter 0..3
  int extra[3] = {};
};

extern NPCType npc_defs[NPC_DEF_COUNT];
extern NPCInstance npc_instances[NPC_INSTANCE_COUNT];
// Leaving a package, tests: every definition and placement empty (the
// walkabouts give their sprites back first).
void npcs_reset();

// Reads all 100 definitions (missing words read 0); a stored speed 3 becomes 10.
void LoadNPCDefinitions(const std::string& name, std::span<NPCType, NPC_DEF_COUNT> defs);
// Rewrites the definitions (speed 10 as 3), keeping the 7 header bytes; false (logged) on failure.
bool SaveNPCDefinitions(const std::string& name, std::span<const NPCType, NPC_DEF_COUNT> defs);
// Field k (0..14) := value; another k is logged and changes nothing.
void SetNPCDefField(NPCType& def, int k, int value);
// Field k (0..14); another k is logged and gives 0.
int GetNPCDefField(const NPCType& def, int k);
// The same as GetNPCDefField, with its own message.
int read_npc_int(const NPCType& def, int k);
// The same as SetNPCDefField, with its own message.
void write_npc_int(NPCType& def, int k, int value);
// Sets fields 0..14 of all definitions to 0 and palette to -1.
void ClearNPCDefinitions(std::span<NPCType, NPC_DEF_COUNT> defs);

// Reads placements 0..299 in pixels, standing still. Ids whose size is outside
// 1..100 become free slots (logged); direction and frame are masked to 0..3.
void LoadNPCLocations(const std::string& name, std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs);
// Frees placements 0..count-1 whose id names no definition and masks direction
// and frame to 0..3; returns how many were freed.
int check_npc_placements(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int count);
// Rewrites placements 0..299 in tiles, keeping the 7 header bytes; false (logged) on failure.
bool SaveNPCLocations(const std::string& name, std::span<const NPCInstance, NPC_INSTANCE_COUNT> npcs);
// Packs placements 0..count-1 (7 ints each, x and y less dx, dy) into the buffer at pos,
// advancing it; false (logged, nothing written) when count or the room is bad.
bool SerNPCLocations(std::span<const NPCInstance, NPC_INSTANCE_COUNT> npcs, int& pos, std::span<int> buffer,
                     int count, int dx, int dy);
// Unpacks what SerNPCLocations wrote, with the same checks as LoadNPCLocations;
// false (logged, nothing read) when count or the room is bad.
bool DeSerNPCLocations(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int& pos, std::span<const int> buffer,
                       int count, int dx, int dy);
// Zeroes placements 0..count-1; -1 (or more than there are) means all.
void ClearNPCLocations(std::span<NPCInstance, NPC_INSTANCE_COUNT> npcs, int count);
