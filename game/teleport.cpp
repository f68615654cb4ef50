/*
 * Lets the user choose a map and a tile on a picture of that map, then writes the choice into the
 * current map number and the party's trail. The loop keeps its working state in one Tool and
 * switches between a list, where the map number is entered, and a position mode, where the arrows
 * move the cursor. Picture, tilesets and view layout are rebuilt together when the map number has
 * changed. The NPC debug functions are separate: they show or log where each placed NPC stands on
 * the screen.
 */
#include "game/teleport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/world/play_time.h"
#include "game/world/walkabouts.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/list_keys.h"
#include "gfx/map_lumps_minimap.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "menus/menu_draw.h"
#include "menus/menu_stack.h"

namespace {

constexpr int BACKGROUND_PAGE = 3;
constexpr int MIN_ZOOM = 5;
constexpr int REBUILD_TICKS = 12;  // after the last change of the map number

// Products of zoom and map size are made in long long and limited to the int range here instead of
// wrapping: 3000000000 becomes 2147483647.
int held(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// Of the clamp the scroll keeps: low and high bounds tried in that order, as clampint.
int clamp_scroll(long long v, long long lo, long long hi) { return clampint(held(v), held(lo), held(hi)); }

// x and y count tiles, while scroll_x and scroll_y count pixels of the zoomed picture; the
// preview's zoom converts between them.
struct Tool {
  TeleportPreview preview;
  int map = 0;  // the chosen map
  int x = 0, y = 0;
  int scroll_x = 0, scroll_y = 0;
};

void centre_scroll(Tool& t) {
  const TeleportPreview& p = t.preview;
  // Puts the cursor's tile at half the view, then keeps the view on the picture: zoom 5, x 100 and
  // view 320 give 500 - 160 = 340.
  t.scroll_x = clamp_scroll(1LL * p.zoom * t.x - p.view_w / 2, 0, 1LL * p.zoom * p.width - p.view_w);
  t.scroll_y = clamp_scroll(1LL * p.zoom * t.y - p.view_h / 2, 0, 1LL * p.zoom * p.height - p.view_h);
}

// Keeps the cursor 40 pixels from the view's sides and 30 from its top and bottom.
void follow_cursor(Tool& t) {
  const TeleportPreview& p = t.preview;
  const long long z = p.zoom;
  // The scroll moves only as far as the margin demands: with zoom 10, view 320 and x 50, values
  // from 230 to 460 stay as they are.
  t.scroll_x = clamp_scroll(t.scroll_x, (t.x + 1LL) * z - p.view_w + 40, t.x * z - 40);
  // The picture's edge wins over the margin, so this clamp comes second: at tile 0 the margin asks
  // for -40, and this brings it back to 0.
  t.scroll_x = clamp_scroll(t.scroll_x, 0, z * p.width - p.view_w);
  t.scroll_y = clamp_scroll(t.scroll_y, (t.y + 1LL) * z - p.view_h + 30, t.y * z - 30);
  t.scroll_y = clamp_scroll(t.scroll_y, 0, z * p.height - p.view_h);
}

void draw_background(const Tool& t) {
  const TeleportPreview& p = t.preview;
  page_copy(BACKGROUND_PAGE, view_page);
  edgeboxstyle(p.offset_x - 2, p.offset_y - 2, p.view_w + 4, p.view_h + 4, 0, view_page, false, false);
  // A map too big to picture still takes a position, only without the picture.
  if (p.frame) frame_blit_page(p.frame, nullptr, p.offset_x - t.scroll_x, p.offset_y - t.scroll_y, 1, false, view_page);
}

std::string map_line(int map, const char* label) { return label + std::to_string(map) + " " + get_map_name(map); }

std::string position_line(const Tool& t, const char* label) {
  return label + std::string("X = ") + std::to_string(t.x) + " Y = " + std::to_string(t.y);
}

// Arrows move the cursor by 1, with Shift by 8 columns or 5 rows; true when it moved.
bool cursor_keys(Tool& t) {
  const bool shift = key_state(SC_LSHIFT) > 0 || key_state(SC_RSHIFT) > 0;
  const int dx = shift ? 8 : 1, dy = shift ? 5 : 1;
  const int x = t.x, y = t.y;
  // On a map without layers width and height are 0; the lower limit of 0 keeps the cursor from
  // going to -1.
  const int right = std::max(t.preview.width - 1, 0), bottom = std::max(t.preview.height - 1, 0);
  if (key_state(SC_UP) > 1) t.y = std::max(t.y - dy, 0);
  if (key_state(SC_DOWN) > 1) t.y = std::min(t.y + dy, bottom);
  if (key_state(SC_LEFT) > 1) t.x = std::max(t.x - dx, 0);
  if (key_state(SC_RIGHT) > 1) t.x = std::min(t.x + dx, right);
  return t.x != x || t.y != y;
}

}  // namespace

// Gives back what teleport_map_preview loaded. The game's own tile_layers are not touched, since a
// preview of the current map only reads them.
void teleport_preview_free(TeleportPreview& p) {
  frame_release(p.frame);
  p.layers.clear();
  unload_map_tilesets(p.tilesets);
}

void teleport_map_preview(TeleportPreview& p, int map) {
  const std::vector<TileMap>* layers = &tile_layers;
  // -1 pictures the map as it stands in memory. A rebuild after the number was edited passes the
  // number itself, so even the current map is then read from its lumps.
  if (map == -1) {
    load_map_tilesets(p.tilesets, gmap, false);
  } else {
    const std::vector<int> record = read_map_record(map);
    LoadTilemaps(p.layers, map_lump_name(map, "t"));
    load_map_tilesets(p.tilesets, record, false);
    layers = &p.layers;
  }
  p.width = layers->empty() ? 0 : (*layers)[0].width;
  p.height = layers->empty() ? 0 : (*layers)[0].height;
  const int w = std::max(p.width, 1), h = std::max(p.height, 1);
  // Whole pixels per tile that fit both directions, but not below 5: a map of 200 by 100 tiles
  // would get 1, is raised to 5, and its 1000 by 500 picture has to scroll. The 1 in w and h
  // avoids dividing by zero on an empty map.
  p.zoom = std::clamp(std::min(320 / w, 200 / h), MIN_ZOOM, MINIMAP_MAX_ZOOM);
  // The old picture goes first, as the assignment below overwrites the pointer to it.
  frame_release(p.frame);
  // create_minimap refuses a picture past its cap; the tool goes on without one.
  p.frame = create_minimap(*layers, p.tilesets, p.zoom);
  if (!p.frame) debug("teleport_map_preview: no preview of map " + std::to_string(map));
  // Without a picture the view is laid out as for one of the size it would have had.
  const int fw = p.frame ? p.frame->w : held(std::min(1LL * p.zoom * p.width, 320LL));
  const int fh = p.frame ? p.frame->h : held(std::min(1LL * p.zoom * p.height, 200LL));
  p.offset_x = std::max(static_cast<int>(std::lrint(160 - fw / 2.0)), 0);
  p.offset_y = std::max(static_cast<int>(std::lrint(100 - fh / 2.0)), 0);
  // The view is what the two equal borders leave: a picture 200 wide has offset 60 and view 200;
  // one 1000 wide would have offset -340, which becomes 0, and the view fills all 320.
  p.view_w = 320 - 2 * p.offset_x;
  p.view_h = 200 - 2 * p.offset_y;
}

// Returns -1 when the confirmed map differs from the one being played, else 0, also after cancel.
// The new map is not loaded here; only its number is stored.
int teleport_tool() {
  int answer = 0;
  Tool t;
  t.map = current_map.map;
  // Saved before the first drawing: draw_background overwrites view_page and takes the
  // surroundings from this copy each time.
  page_copy(view_page, BACKGROUND_PAGE);
  teleport_map_preview(t.preview, -1);
  // Trail positions are pixels at 20 to a tile, so 130 gives tile 6.
  t.x = caterpillar_x[0] / 20;
  t.y = caterpillar_y[0] / 20;
  centre_scroll(t);
  std::vector<std::string> lines = {map_line(t.map, "Teleport to map... "),
                                    position_line(t, "Teleport to position... ")};
  MenuState state;
  state.first = 0;
  state.last = 1;
  state.size = 22;
  state.cursor = 1;
  bool position_mode = false;
  int countdown = 0;
  int tog = 0;
  draw_background(t);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  for (;;) {
    setwait(tick_ms, 0);
    poll_keys();
    update_playtime();
    tog ^= 1;
    // Each edit sets the countdown to 12 again, so typing several digits loads one map, 12 ticks
    // after the last change, and not one per digit.
    if (countdown > 0 && --countdown == 0) {
      teleport_map_preview(t.preview, t.map);
      // The upper limit is applied before the lower one, so a map of width 0 gives -1 first and
      // then 0.
      t.x = std::max(std::min(t.x, t.preview.width - 1), 0);
      t.y = std::max(std::min(t.y, t.preview.height - 1), 0);
      centre_scroll(t);
      draw_background(t);
    }
    readcontrols();
    if (!position_mode) {
      menu_state_keys(state);
      if (control_state[CTL_CANCEL] > 1) break;
      if (state.cursor == 0 && int_entry_keys(t.map, 0, gen[GEN_LAST_MAP], SC_LEFT, SC_RIGHT)) {
        countdown = REBUILD_TICKS;
        lines[0] = map_line(t.map, "Map ");
      }
      if (confirm_key_pressed()) position_mode = true;
    } else {
      if (control_state[CTL_USE] > 1) {
        // Has to come before the next line, which makes the two numbers equal.
        if (t.map != current_map.map) answer = -1;
        current_map.map = t.map;
        for (int i = 0; i < 16; ++i) {
          // The 16 trail entries all get the chosen tile, so the followers start on top of the
          // leader instead of trailing from the old place.
          caterpillar_x[i] = held(20LL * t.x);
          caterpillar_y[i] = held(20LL * t.y);
        }
        // A step under way would carry the party off the tile.
        for (int r = 0; r < 4; ++r) hero_xgo[r] = hero_ygo[r] = 0;
        break;
      }
      // Cancel here goes back to the list; the tool itself is left only by cancel in the list or
      // by use in this mode.
      if (control_state[CTL_CANCEL] > 1) position_mode = false;
      if (cursor_keys(t)) {
        const int sx = t.scroll_x, sy = t.scroll_y;
        follow_cursor(t);
        // The cursor is drawn on draw_page over a copy of view_page, so moving it leaves nothing
        // to erase, and the background is redrawn only when the picture scrolls.
        if (t.scroll_x != sx || t.scroll_y != sy) draw_background(t);
        lines[1] = position_line(t, "Position ");
      }
    }
    page_copy(view_page, draw_page);
    const TeleportPreview& p = t.preview;
    const int cx = held(1LL * p.zoom * t.x + p.offset_x - t.scroll_x);
    const int cy = held(1LL * p.zoom * t.y + p.offset_y - t.scroll_y);
    rectangle_page(cx, cy, p.zoom, p.zoom, uicolor(tog ? 0 : 3), draw_page);
    draw_string_list(lines, state, 0, 182, draw_page, true, position_mode, -1);
    page_present(draw_page);
    dowait();
  }
  teleport_preview_free(t.preview);
  poll_keys();
  for (int c = 0; c < 7; ++c) control_state[c] = 0;
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  return answer;
}

// Each placed NPC gets two rows of up to 3 characters, 7 pixels apart: its type number above, its
// instance number below. A longer number loses its last digits.
void draw_npc_debug(int page) {
  const Frame* target = page_frame(page, "draw_npc_debug");
  if (!target) return;
  for (int i = 0; i < NPC_INSTANCE_COUNT; ++i) {
    const NPCInstance& npc = npc_instances[i];
    if (npc.id == 0) continue;
    int sx = 0, sy = 0;
    walkabout_screen_pos(npc.x, held(1LL * npc.y + gmap[GMAP_FOOT_OFFSET]), sx, sy, 20 * map_width, 20 * map_height,
                         gmap[GMAP_EDGE_MODE], target->w, target->h);
    // The stored id lies one further from zero than the number shown, as 0 marks a free entry: 5
    // shows 4, and -5 shows -4. Instances are shown counting from 1.
    const std::string texts[2] = {std::to_string(npc.id > 0 ? npc.id - 1 : npc.id + 1), std::to_string(i + 1)};
    const int colours[2] = {uicolor(13), uicolor(15)};
    for (int line = 0; line < 2; ++line) {
      const std::string& text = texts[line];
      for (size_t c = 0; c < 3 && c < text.size(); ++c)
        text_draw(text.substr(c, 1), sx + 7 * static_cast<int>(c), sy + 4 + 8 * line, colours[line], page);
    }
  }
}

// Instances are logged by their index from 0, while draw_npc_debug counts from 1: the NPC labelled
// 5 on the screen is entry 4 in the log.
void dump_npc_debug() {
  debug("NPC types:");
  for (int i = 0; i < NPC_DEF_COUNT; ++i)
    debug(" ID " + std::to_string(i) + ": pic=" + std::to_string(npc_defs[i].picture) +
          " pal=" + std::to_string(npc_defs[i].palette));
  debug("NPC instances:");
  for (int i = 0; i < NPC_INSTANCE_COUNT; ++i) {
    const NPCInstance& npc = npc_instances[i];
    if (npc.id == 0) continue;
    int sx = 0, sy = 0;
    walkabout_screen_pos(npc.x, held(1LL * npc.y + gmap[GMAP_FOOT_OFFSET]), sx, sy, 20 * map_width, 20 * map_height,
                         gmap[GMAP_EDGE_MODE]);
    debug(" " + std::to_string(i) + ": ID=" + std::to_string(npc.id > 0 ? npc.id - 1 : npc.id + 1) +
          " x=" + std::to_string(npc.x) + " y=" + std::to_string(npc.y) + " screenx=" + std::to_string(sx) +
          " screeny=" + std::to_string(sy));
  }
}
