// noop, the commands that make a script wait (the runner ends each wait by the
// command's id), and the suspend switches of general-data word 44.
#include "script/commands/command_families.h"

#include "data/bitset.h"
#include "data/general_data.h"
#include "script/script_services.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"

namespace {

bool wait_begins(int id) {
  const int a = command_args[0];
  switch (id) {
    case 1: return a > 0;                                       // wait
    case 3: return a >= 0 && a < party_size(ACTIVE_SLOTS - 1);  // waitforhero: a rank the party has
    case 4: return a >= -300 && a <= 99;                        // waitfornpc
    case 59: return !readbit(gen, GEN_SUSPEND_BITS, SUSPEND_BOX_ADVANCE);  // waitfortextbox
    default: return true;                                       // waitforall, waitforkey, waitforcamera, waitforscancode
  }
}

struct Switch {
  int id, bit, value;
};
constexpr Switch SWITCHES[] = {
    {5, SUSPEND_NPCS, 1},           {7, SUSPEND_NPCS, 0},
    {6, SUSPEND_PLAYER, 1},         {8, SUSPEND_PLAYER, 0},
    {47, SUSPEND_OBSTRUCTION, 1},   {48, SUSPEND_OBSTRUCTION, 0},
    {49, SUSPEND_HERO_WALLS, 1},    {51, SUSPEND_HERO_WALLS, 0},
    {50, SUSPEND_NPC_WALLS, 1},     {95, SUSPEND_NPC_WALLS, 0},
    {57, SUSPEND_CATERPILLAR, 1},   {118, SUSPEND_CATERPILLAR, 1},
    {58, SUSPEND_CATERPILLAR, 0},   {119, SUSPEND_CATERPILLAR, 0},
    {62, SUSPEND_RANDOM_ENEMIES, 1}, {168, SUSPEND_RANDOM_ENEMIES, 1},
    {84, SUSPEND_BOX_ADVANCE, 1},   {85, SUSPEND_BOX_ADVANCE, 0},
    {27, SUSPEND_OVERLAY, 1},       {65, SUSPEND_OVERLAY, 0},
    {256, SUSPEND_MAP_MUSIC, 1},    {257, SUSPEND_MAP_MUSIC, 0},
};

bool suspend_switch(int id) {
  for (const Switch& s : SWITCHES) {
    if (s.id != id) continue;
    setbit(gen, GEN_SUSPEND_BITS, s.bit, s.value);
    // The heroes walked in a heap while suspended: spread them along the trail again.
    if (s.bit == SUSPEND_CATERPILLAR && s.value == 0) interpolate_caterpillar();
    return true;
  }
  return false;
}

}  // namespace

void begin_command_wait(int argument) {
  if (current_script_index < 0) return;
  ScriptInstance& in = script_instances[current_script_index];
  in.state = SCRIPT_WAIT;
  in.wait_argument = argument;
}

bool wait_and_switch_commands(int id) {
  switch (id) {
    case 0: Scripterr("encountered clean noop", 1); return true;
    case 1: case 2: case 3: case 4: case 9: case 42: case 59: case 244:
      if (wait_begins(id)) begin_command_wait(command_args[0]);
      return true;
    default: return suspend_switch(id);
  }
}
