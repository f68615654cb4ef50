// The ids each dispatcher owns, and the way from a command node to them.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/debug_log.h"

#include "script/script_commands.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

namespace {

struct IdRange {
  int first, last;
};

bool in_ranges(int id, std::initializer_list<IdRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [id](IdRange r) { return id >= r.first && id <= r.last; });
}

}  // namespace

bool is_game_command_id(int id) {
  return in_ranges(id, {{11, 11},   {15, 16},   {23, 24},   {32, 35},   {37, 37},   {55, 56},   {61, 61},
                        {63, 63},   {73, 73},   {77, 80},   {86, 86},   {97, 100},  {144, 144}, {151, 151},
                        {153, 153}, {155, 155}, {166, 167}, {169, 170}, {174, 174}, {210, 210}, {234, 234},
                        {245, 248}, {253, 255}, {258, 259}, {267, 267}, {274, 306}, {320, 320}, {432, 432},
                        {438, 438}});
}

bool is_npc_command_id(int id) {
  return in_ranges(id, {{26, 26}, {39, 39}, {45, 46}, {52, 52}, {54, 54}, {88, 88}, {101, 101}, {117, 117},
                        {120, 126}, {165, 165}, {177, 177}, {182, 182}, {192, 194}});
}

bool is_position_command_id(int id) {
  return in_ranges(id, {{135, 143}, {147, 148}, {159, 164}, {178, 179}});
}

bool is_hero_command_id(int id) {
  return in_ranges(id, {{64, 64}, {66, 69}, {83, 83}, {89, 89}, {110, 113}, {150, 150}, {152, 152}, {154, 154},
                        {157, 158}, {183, 186}, {269, 272}, {445, 445}, {449, 450}});
}

// Every other id up to 448, except the few that name no command.
bool is_common_command_id(int id) {
  if (id < 0 || id > 448 || id == 14 || id == 36 || id == 149 || id == 156) return false;
  return !is_game_command_id(id) && !is_npc_command_id(id) && !is_position_command_id(id) &&
         !is_hero_command_id(id);
}

namespace {

void (*command_performer)(int id) = nullptr;

}  // namespace

void set_command_performer(void (*perform)(int id)) { command_performer = perform; }

void game_commands(int id) {
  script_result = 0;
  if (command_performer) command_performer(id);
}

namespace {

// The ids already reported.
std::vector<bool> reported_ids(1024, false);

}  // namespace

void unsupported_commands_reset() { reported_ids.assign(reported_ids.size(), false); }

// Logged once per command, never shown: until the command families are built,
// a package's scripts would otherwise open an error dialog at every command.
void unsupported_command(int id) {
  const bool known = id >= 0 && id < static_cast<int>(reported_ids.size());
  if (!known || !reported_ids[static_cast<size_t>(id)]) debug("unsupported command " + command_name(id));
  if (known) reported_ids[static_cast<size_t>(id)] = true;
  script_result = 0;
}
