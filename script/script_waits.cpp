// The waits a script can be in (the id of the command that began the wait),
// what ends each, and the actions commands defer to the end of the tick's scripts.
#include <algorithm>
#include <string>

#include "data/general_data.h"
#include "data/npcs.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "script/npc_references.h"
#include "script/script_hooks.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/textbox_state.h"

int deferred_textbox = 0, deferred_door = 0, deferred_battle = 0, deferred_teleport = 0, deferred_usenpc = 0;
int deferred_loadgame = 0;

void deferred_actions_reset() {
  deferred_textbox = deferred_door = deferred_battle = deferred_teleport = deferred_usenpc = 0;
  deferred_loadgame = 0;
}

namespace {

constexpr int SUSPEND_NPCS_BIT = 1;          // gen[44] bit 0
constexpr int SUSPEND_BOX_ADVANCE_BIT = 128;  // gen[44] bit 7

bool newly_pressed_control(int control) { return control_state[control] > 1; }

// The scancode of a control for waitforkey's result: 5 (cancel) is the first cancel key.
int control_scancode(int control) { return control_keys[control == CTL_CANCEL ? 7 : control]; }

bool camera_settled() { return gen[GEN_CAMERA_MODE] != 2 && gen[GEN_CAMERA_MODE] != 3; }

bool hero_moving(int rank) { return hero_xgo[rank] != 0 || hero_ygo[rank] != 0; }

bool party_settled() {
  for (int rank = 0; rank < 4; rank++)
    if (hero_moving(rank)) return false;
  return true;
}

bool instance_moving(const NPCInstance& npc) { return npc.xgo != 0 || npc.ygo != 0; }

bool any_npc_moving() { return std::any_of(npc_instances, npc_instances + NPC_INSTANCE_COUNT, instance_moving); }

// The NPC a reference names has movement left (none named, or a free
// instance, whose leftover steps nobody walks: it does not).
bool npc_moving(int reference) {
  int i = npc_reference(reference, 0);
  return i >= 0 && npc_instances[i].id != 0 && instance_moving(npc_instances[i]);
}

bool key_wait_ended(int argument) {
  if (argument >= 0 && argument <= 5) return newly_pressed_control(argument);
  bool ended = false;
  for (int c = 0; c <= 5; c++)
    if (newly_pressed_control(c)) {
      script_result = control_scancode(c);
      ended = true;
    }
  for (int key = 1; key <= 127; key++)
    if (key_state(key) > 1) {
      script_result = key;
      ended = true;
    }
  return ended;
}

}  // namespace

bool script_wait_ended(ScriptInstance& instance) {
  int argument = instance.wait_argument;
  switch (instance.saved_id) {
    case 1:  // wait
      instance.wait_argument--;
      return instance.wait_argument < 1;
    case 2:  // waitforall
      return party_settled() && !((gen[GEN_SUSPEND_BITS] & SUSPEND_NPCS_BIT) && any_npc_moving()) &&
             camera_settled();
    case 3:  // waitforhero
      if (argument < 0 || argument > 3) {
        Scripterr("waiting for nonexistant hero " + std::to_string(argument), 7);
        return true;
      }
      return !hero_moving(argument);
    case 4:  // waitfornpc
      return !npc_moving(argument);
    case 9:  // waitforkey
      return key_wait_ended(argument);
    case 15:  // usedoor: the door was used after the scripts of the tick that began the wait
    case 35:  // usenpc
    case 61:  // teleporttomap
      return true;
    case 16:  // fightformation
      script_result = current_map.last_battle_result;
      return true;
    case 42:  // waitforcamera
      return camera_settled();
    case 59:  // waitfortextbox
      return !textbox_state.shown || (gen[GEN_SUSPEND_BITS] & SUSPEND_BOX_ADVANCE_BIT);
    case 244:  // waitforscancode
      return key_state(argument) > 1;
    case 73:   // gameover
    case 234:  // loadmenu
    case 438:  // the reset command: the game ends, loads or resets first
      return false;
    default:
      Scripterr("illegal wait substate " + std::to_string(instance.saved_id), 7);
      return true;
  }
}

void run_deferred_actions() {
  if (deferred_textbox > 0) {
    int box = deferred_textbox;
    deferred_textbox = 0;
    script_hooks.show_textbox(box);
  }
  if (deferred_door > 0) {
    int door = deferred_door;
    deferred_door = 0;
    script_hooks.use_door(door);
  }
  if (deferred_battle > 0) {
    int formation = deferred_battle - 1;
    deferred_battle = 0;
    script_hooks.fight(formation);
  }
  if (deferred_teleport > 0) {
    deferred_teleport = 0;
    script_hooks.teleport();
  }
  if (deferred_usenpc > 0) {
    int npc = deferred_usenpc - 1;
    deferred_usenpc = 0;
    script_hooks.use_npc(npc);
  }
}
