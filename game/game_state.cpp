#include "game/game_state.h"

#include <algorithm>
#include <cstring>

#include "data/tags.h"

int hero_stats[PARTY_SLOTS][2][17];
int party_slots[PARTY_SLOTS];
int battle_menus[PARTY_SLOTS][6];
int spell_lists[PARTY_SLOTS][4][24];
int level_mp[PARTY_SLOTS][8];
int hero_exp[PARTY_SLOTS][2];
std::string hero_names[PARTY_SLOTS];
int hero_tags[60][4];
int item_tags[32001][4];
int hero_bits[PARTY_SLOTS][5];
int hero_equipment[PARTY_SLOTS][5];
int caterpillar_x[16], caterpillar_y[16], caterpillar_z[16], caterpillar_dir[16];
int hero_xgo[4], hero_ygo[4], hero_speed[4], hero_walk_frame[4];
int hero_locks[4];
WalkaboutImage hero_walkabouts[4];
int legacy_sound_slots[8];

int quit_flag = 0;
int reset_flag = 0;
int dead_flag = 0;
int harm_flash_pending = 0;
int walk_through_walls = 0;
std::string debug_speed_text;
std::string menus_file;
std::string menuitem_file;
int fade_in_pending = 0;

int font_data[1025];
int hero_moved[4];
int chosen_slot = 0;
bool step_check_pending = false;
int tag_debugger_on = 0;
int npc_debug_on = 0;

template <typename T, size_t N>
static void zero(T (&a)[N]) {
  std::memset(a, 0, sizeof a);
}

void game_state_allocate() {
  tags_reset();
  zero(hero_stats);
  zero(party_slots);
  zero(battle_menus);
  zero(spell_lists);
  zero(level_mp);
  zero(hero_exp);
  for (std::string& n : hero_names) n.clear();
  zero(hero_tags);
  zero(item_tags);
  zero(hero_bits);
  zero(hero_equipment);
  zero(caterpillar_x);
  zero(caterpillar_y);
  zero(caterpillar_z);
  zero(caterpillar_dir);
  zero(hero_xgo);
  zero(hero_ygo);
  zero(hero_speed);
  zero(hero_walk_frame);
  zero(hero_locks);
  std::fill(std::begin(hero_walkabouts), std::end(hero_walkabouts), WalkaboutImage{});
  zero(legacy_sound_slots);
  zero(font_data);
  zero(hero_moved);
}
