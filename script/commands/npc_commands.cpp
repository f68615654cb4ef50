// The NPC commands: reading and changing the placed NPCs (position, walking,
// direction, frame, id, extras), creating and removing them, and finding them
// by id, tile and pixel. A reference that names nothing does nothing.
#include "script/commands/command_families.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/util.h"
#include "game/world/walls.h"
#include "script/npc_references.h"
#include "script/script_commands.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

namespace {

constexpr int TILE = 20;
// The largest tile count whose pixels an int holds.
constexpr int TILE_LIMIT = INT_MAX / TILE;

int arg(int k) { return command_args[k]; }
// The instance argument k names (copy 0), -1 none.
int who(int k) { return npc_reference(arg(k), 0); }
int as_reference(int instance) { return -(instance + 1); }
bool shown(const NPCInstance& npc) { return npc.id > 0; }
bool valid_id(int id) { return id >= 0 && id < NPC_DEF_COUNT; }
// abs(v) mod 4 without the overflow of abs(INT_MIN).
int direction_of(int v) { return static_cast<int>(std::llabs(static_cast<long long>(v)) % 4); }
// A walk of `tiles` tiles in pixels, held to whole tiles an int can count.
int tile_pixels(int tiles) { return clampint(tiles, -TILE_LIMIT, TILE_LIMIT) * TILE; }

// Tile x, y kept on the map, then in pixels.
void place_on_tile(NPCInstance& npc, int tx, int ty) {
  confine_to_map(tx, ty, 1);
  npc.x = tile_pixels(tx);
  npc.y = tile_pixels(ty);
}

// The copy-th shown instance for which `here` holds, as a reference (0 none);
// copy -1 counts them.
template <typename Here>
int shown_instance_where(int copy, Here here) {
  int count = 0;
  for (int i = 0; i < NPC_MAP_PLACEMENTS; i++) {
    if (!shown(npc_instances[i]) || !here(npc_instances[i])) continue;
    if (copy == count) return as_reference(i);
    count++;
  }
  return copy == -1 ? count : 0;
}

bool within_square(int origin, int p) {
  long long d = static_cast<long long>(p) - origin;
  return d >= 0 && d < TILE;
}

// The definition an instance's id field names, -1 for a free one or a field
// that names no definition.
int definition_of(const NPCInstance& npc) {
  long long def = std::llabs(static_cast<long long>(npc.id)) - 1;
  return def >= 0 && def < NPC_DEF_COUNT ? static_cast<int>(def) : -1;
}

int read_npc_field(int npc, int field) {
  if (field < 0 || field >= NPC_DEF_FIELDS) return 0;
  int def = npc;
  if (!valid_id(npc)) {
    int i = npc_reference(npc, 0);
    if (i < 0) return 0;
    def = definition_of(npc_instances[i]);
    if (def < 0) return 0;
  }
  return GetNPCDefField(npc_defs[def], field);
}

// The highest-numbered instance that is free (hidden false) or hidden, -1 none.
int last_instance(bool hidden) {
  for (int i = NPC_MAP_PLACEMENTS - 1; i >= 0; i--)
    if (hidden ? npc_instances[i].id < 0 : npc_instances[i].id == 0) return i;
  return -1;
}

int create_npc(int id, int tx, int ty, int dir) {
  if (!valid_id(id)) return 0;
  int i = last_instance(false);
  if (i < 0) {
    Scripterr("create NPC: trying to create NPC id " + std::to_string(id) + " at " +
                  std::to_string(TILE * static_cast<long long>(tx)) + "," +
                  std::to_string(TILE * static_cast<long long>(ty)),
              1);
    i = last_instance(true);
    if (i < 0) {
      Scripterr("create NPC error: couldn't create NPC: too many NPCs exist", 4);
      return 0;
    }
    const NPCInstance& old = npc_instances[i];
    Scripterr("create NPC warning: had to overwrite tag-disabled NPC id " +
                  std::to_string(std::llabs(static_cast<long long>(old.id)) - 1) + " at " + std::to_string(old.x) +
                  "," + std::to_string(old.y) + ": too many NPCs exist",
              4);
  }
  NPCInstance& npc = npc_instances[i];
  npc.id = id + 1;
  place_on_tile(npc, tx, ty);
  npc.dir = direction_of(dir);
  npc.xgo = npc.ygo = 0;
  return as_reference(i);
}

void walk_npc(NPCInstance& npc, int dir, int distance) {
  int pixels = tile_pixels(distance);
  switch (dir) {
    case 0: npc.ygo = pixels; break;
    case 1: npc.xgo = -pixels; break;
    case 2: npc.ygo = -pixels; break;
    case 3: npc.xgo = pixels; break;
    default: return;
  }
  npc.dir = dir;
}

// The commands that only search or create: no "who" to resolve first.
bool finding_command(int id) {
  switch (id) {
    case 120:
      if (valid_id(arg(0))) {
        int i = npc_reference(arg(0), arg(1));
        script_result = i >= 0 ? as_reference(i) : 0;
      }
      return true;
    case 121:
      script_result = shown_instance_where(
          arg(2), [](const NPCInstance& n) { return n.x / TILE == arg(0) && n.y / TILE == arg(1); });
      return true;
    case 123:
      if (valid_id(arg(0))) script_result = shown_instance_where(-1, [](const NPCInstance& n) {
        return n.id == arg(0) + 1;
      });
      return true;
    case 125: script_result = create_npc(arg(0), arg(1), arg(2), arg(3)); return true;
    case 165:
      script_result = shown_instance_where(arg(2), [](const NPCInstance& n) {
        return within_square(n.x, arg(0)) && within_square(n.y, arg(1));
      });
      return true;
    case 182: script_result = read_npc_field(arg(0), arg(1)); return true;
    default: return false;
  }
}

bool moving(const NPCInstance& npc) { return npc.xgo != 0 || npc.ygo != 0; }
bool valid_extra(int which) { return which >= 0 && which < 3; }

// The commands on the instance argument 0 names.
void instance_command(int id, int i) {
  NPCInstance& npc = npc_instances[i];
  switch (id) {
    case 26: npc.frame = clampint(arg(1), 0, 1) * 2; break;
    case 39:
      gen[GEN_CAMERA_MODE] = CAMERA_FOLLOW_NPC;
      gen[GEN_CAMERA_ARG1] = i;
      break;
    case 45: script_result = npc.x / TILE; break;
    case 46: script_result = npc.y / TILE; break;
    case 52: walk_npc(npc, arg(1), arg(2)); break;
    case 54: npc.dir = direction_of(arg(1)); break;
    case 88: place_on_tile(npc, arg(1), arg(2)); break;
    case 101: script_result = npc.dir; break;
    case 117: script_result = moving(npc) ? 0 : 1; break;
    case 122: script_result = static_cast<int>(std::llabs(static_cast<long long>(npc.id)) - 1); break;
    case 124:
      if (valid_id(arg(1))) npc.id = arg(1) + 1;
      break;
    case 126: npc.id = 0; break;
    case 177: script_result = moving(npc) ? 1 : 0; break;
    case 192: script_result = npc.frame / 2; break;
    case 193:
      if (valid_extra(arg(1))) script_result = npc.extra[arg(1)];
      break;
    case 194:
      if (valid_extra(arg(1))) npc.extra[arg(1)] = arg(2);
      break;
    default: break;
  }
}

}  // namespace

bool npc_commands(int id) {
  if (!is_npc_command_id(id)) return false;
  if (finding_command(id)) return true;
  int i = who(0);
  if (i >= 0) {
    instance_command(id, i);
  } else if (id == 122) {
    script_result = -1;
  }
  return true;
}
