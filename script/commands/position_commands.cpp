// Heroes, NPCs and the camera placed and read in pixels, the general data and
// the map's properties by word, and the mouse for scripts. Arguments out of
// range, or an NPC not found, change nothing and give 0.
#include "script/commands/command_families.h"

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/util.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "gfx/tilemap_draw.h"
#include "script/npc_references.h"
#include "script/script_commands.h"
#include "script/script_stepper.h"

namespace {

// Runs the placing, reading and mouse commands: position_commands picks a case by id, takes
// arguments from command_args and leaves any answer in script_result. The helpers check ranks,
// references and word numbers before touching the shared trail, NPC, camera, gen and gmap data.
// Mouse answers come from the game_mouse snapshot, so commands that move or confine the pointer
// read it again afterwards. The returned bool says only that the id belongs here, not that the
// command had an effect.
constexpr int SCREEN_RIGHT = 319, SCREEN_BOTTOM = 199;
constexpr int RANKS = 4;
constexpr int TILE = 20;
constexpr int TRAIL_STEP = 5;   // trail entries between two heroes
constexpr int GMAP_SCRIPT_WORDS = 20;  // words 0..19 are open to scripts

int arg(int k) { return command_args[k]; }
bool valid_rank(int rank) { return rank >= 0 && rank < RANKS; }

// Each rank owns every fifth trail entry, so rank 2 is written at index 10; the entries between
// heroes keep their old positions.
void put_hero(int rank, int x, int y) {
  if (!valid_rank(rank)) return;
  confine_to_map(x, y, TILE);
  caterpillar_x[TRAIL_STEP * rank] = x;
  caterpillar_y[TRAIL_STEP * rank] = y;
}

void put_npc(int reference, int x, int y) {
  int i = npc_reference(reference, 0);
  // Index 0 is a usable NPC, so only a negative result counts as not found.
  if (i < 0) return;
  confine_to_map(x, y, TILE);
  npc_instances[i].x = x;
  npc_instances[i].y = y;
}

void put_camera(int x, int y) {
  gen[GEN_CAMERA_MODE] = CAMERA_STOPPED;
  camera.x = x;
  camera.y = y;
  // Runs on the stored fields, so it must follow both assignments.
  keep_camera_in_map(camera.x, camera.y);
}

// The caller chooses the axis by passing caterpillar_x or caterpillar_y; rank 1 reads entry 5.
int hero_pixel(int rank, const int* trail) { return valid_rank(rank) ? trail[TRAIL_STEP * rank] : 0; }

int npc_pixel(int reference, bool y) {
  int i = npc_reference(reference, 0);
  if (i < 0) return 0;
  return y ? npc_instances[i].y : npc_instances[i].x;
}

bool valid_gen_word(int n) { return n >= 0 && n <= GEN_LAST; }

void write_gmap(int n, int value) {
  if (n < 0 || n >= GMAP_SCRIPT_WORDS) return;
  // Stored before the tests below, because the outside tile test reads the edge mode back from
  // gmap.
  gmap[n] = value;
  if (n == GMAP_EDGE_MODE) map_set_outside_tile(-1);
  // A new outside tile is passed on only while the edge mode uses one; under another mode it just
  // stays in gmap.
  if (n == GMAP_OUTSIDE_TILE && gmap[GMAP_EDGE_MODE] == EDGE_OUTSIDE_TILE) map_set_outside_tile(value);
}

int x_on_screen(int x) { return clampint(x, 0, SCREEN_RIGHT); }
int y_on_screen(int y) { return clampint(y, 0, SCREEN_BOTTOM); }

void mouse_region(int x1, int x2, int y1, int y2) {
  // Only x1 decides this, and the other three arguments are then ignored. Another negative such as
  // -2 is clamped to 0 instead.
  if (x1 == -1) {
    mouse_clip(-1, -1, -1, -1);
  } else {
    mouse_clip(x_on_screen(x1), x_on_screen(x2), y_on_screen(y1), y_on_screen(y2));
  }
  mouse_read(game_mouse);
}

void init_mouse() {
  script_result = 1;
  mouse_hide();
  mouse_clip(0, SCREEN_RIGHT, 0, SCREEN_BOTTOM);
  mouse_read(game_mouse);
  mouse_enabled = 1;
}

// Button n is bit n: with buttons at 2, n = 0 gives 0 and n = 1 gives 1. The range test also keeps
// negative shift counts out.
int mouse_button(int n) { return n >= 0 && n <= 1 ? (game_mouse.buttons >> n) & 1 : 0; }

}  // namespace

bool position_commands(int id) {
  if (!is_position_command_id(id)) return false;
  switch (id) {
    case 135: put_hero(arg(0), arg(1), arg(2)); break;
    case 136: put_npc(arg(0), arg(1), arg(2)); break;
    case 137: put_camera(arg(0), arg(1)); break;
    case 138: script_result = hero_pixel(arg(0), caterpillar_x); break;
    case 139: script_result = hero_pixel(arg(0), caterpillar_y); break;
    case 140: script_result = npc_pixel(arg(0), false); break;
    case 141: script_result = npc_pixel(arg(0), true); break;
    case 142: script_result = camera.x; break;
    case 143: script_result = camera.y; break;
    case 147:
      if (valid_gen_word(arg(0))) script_result = gen[arg(0)];
      break;
    case 148:
      if (valid_gen_word(arg(0))) gen[arg(0)] = arg(1);
      break;
    case 159: init_mouse(); break;
    case 160: script_result = game_mouse.x; break;
    case 161: script_result = game_mouse.y; break;
    case 162: script_result = mouse_button(arg(0)); break;
    case 163:
      mouse_move(x_on_screen(arg(0)), y_on_screen(arg(1)));
      // Without this, commands 160 and 161 would still answer with the position from before the
      // move.
      mouse_read(game_mouse);
      break;
    case 164: mouse_region(arg(0), arg(1), arg(2), arg(3)); break;
    case 178:
      if (arg(0) >= 0 && arg(0) < GMAP_SCRIPT_WORDS) script_result = gmap[arg(0)];
      break;
    case 179: write_gmap(arg(0), arg(1)); break;
    default: break;
  }
  return true;
}
