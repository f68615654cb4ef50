// The waits as a table: each wait kind, what ends it and at which test (one
// test per tick); and the deferred actions in their fixed order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "data/npcs.h"
#include "script/script_hooks.h"
#include "tests/support/script_fixture.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/textbox_state.h"
#include "game/world/world_reset.h"

namespace {

// What the deferred actions asked the game for, in order.
std::vector<std::string> calls;

// Starting from the default hooks keeps the others filled in; the five replaced here only write
// down their call and its number.
ScriptHooks recording_hooks() {
  ScriptHooks h = default_script_hooks();
  h.show_textbox = [](int n) { calls.push_back("textbox " + std::to_string(n)); };
  h.use_door = [](int n) { calls.push_back("door " + std::to_string(n)); };
  h.fight = [](int n) { calls.push_back("battle " + std::to_string(n)); };
  h.teleport = [] { calls.push_back("teleport"); };
  h.use_npc = [](int n) { calls.push_back("usenpc " + std::to_string(n)); };
  return h;
}

// NPC id 5's first instance, placed; walking when xgo is not 0.
void place_npc_5(int xgo) {
  // The stored id is one higher than the NPC's own, so 6 stands for NPC 5.
  npc_instances[3].id = 6;
  npc_instances[3].xgo = xgo;
}

// The hooks and the suppression level are global: the constructor saves the hooks and installs the
// recording ones, and the destructor undoes both changes. Level 999 keeps the reports in the log,
// where script_errors finds them, without opening a dialog.
class ScriptWaits : public ScriptTest {
 protected:
  ScriptWaits() {
    calls.clear();
    saved_ = script_hooks;
    set_script_hooks(recording_hooks());
    error_suppression_level = 999;
  }
  ~ScriptWaits() override {
    set_script_hooks(saved_);
    error_suppression_level = 0;
  }
  ScriptHooks saved_;
};

// One row of the table: setup puts the game into a state, which the test then leaves alone while
// it asks up to four times whether the wait has ended.
struct WaitCase {
  const char* what;
  int kind, argument;
  std::function<void()> setup;
  int ends_at;      // the test (1 = the first) at which the wait ends; 0 never within 4
  int result;       // script_result after it ended (-1 left alone)
  const char* error;  // the level-7 report, "" none
};

TEST_F(ScriptWaits, EachKindEndsWhenItShould) {
  auto none = [] {};
  // A plain wait counts its tests, the first included: 3 ends at the third, while 1 and 0 both end
  // at the first. Waits for a missing hero or an unknown kind end at once with a report, so a
  // script cannot hang on them, but a scancode outside the key table waits on silently. For keys,
  // a state of 1 means held and does not end the wait; 2 and 3 do.
  const WaitCase cases[] = {
      {"wait 3", 1, 3, none, 3, -1, ""},
      {"wait 1", 1, 1, none, 1, -1, ""},
      {"wait 0", 1, 0, none, 1, -1, ""},
      {"waitforall, all still", 2, 0, none, 1, -1, ""},
      {"waitforall, a hero walks", 2, 0, [] { hero_xgo[2] = 20; }, 0, -1, ""},
      {"waitforall ignores NPCs that are not suspended", 2, 0, [] { npc_instances[7].ygo = -4; }, 1, -1, ""},
      {"waitforall, suspended NPCs walk", 2, 0,
       [] {
         // The NPC moves just as in the row before; the suspend bit alone makes the wait count it.
         npc_instances[7].ygo = -4;
         gen[GEN_SUSPEND_BITS] = 1;
       },
       0, -1, ""},
      {"waitforall, the camera pans", 2, 0, [] { gen[GEN_CAMERA_MODE] = 2; }, 0, -1, ""},
      {"waitforhero, still", 3, 1, [] { hero_ygo[0] = 5; }, 1, -1, ""},
      {"waitforhero, walking", 3, 1, [] { hero_ygo[1] = 5; }, 0, -1, ""},
      {"waitforhero 4", 3, 4, none, 1, -1, "Scripterr(7): waiting for nonexistant hero 4"},
      {"waitfornpc, no such NPC", 4, 5, [] { npc_instances[3].xgo = 20; }, 1, -1, ""},
      {"waitfornpc, walking", 4, 5, [] { place_npc_5(20); }, 0, -1, ""},
      {"waitfornpc, standing", 4, 5, [] { place_npc_5(0); }, 1, -1, ""},
      {"waitforkey use, nothing pressed", 9, 4, none, 0, -1, ""},
      {"waitforkey use", 9, 4, [] { control_state[CTL_USE] = 3; }, 1, -1, ""},
      {"waitforkey use, held only", 9, 4, [] { control_state[CTL_USE] = 1; }, 0, -1, ""},
      {"waitforkey any: a control's scancode", 9, 6,
       [] {
         // The result is the scancode assigned to the control, here 1, and not the number of the
         // control.
         control_keys[7] = 1;
         control_state[CTL_CANCEL] = 2;
       },
       1, 1, ""},
      {"waitforkey any: the highest scancode wins", 9, 6,
       [] {
         // Three candidates are down at once: 28 through the use control, 30 and 44 directly. The
         // highest, 44, is the result.
         control_keys[4] = 28;
         control_state[CTL_USE] = 2;
         key_table[30] = 3;
         key_table[44] = 3;
       },
       1, 44, ""},
      {"usedoor", 15, 0, none, 1, -1, ""},
      {"fightformation", 16, 0, [] { current_map.last_battle_result = 42; }, 1, 42, ""},
      {"usenpc", 35, 0, none, 1, -1, ""},
      {"waitforcamera, panning", 42, 0, [] { gen[GEN_CAMERA_MODE] = 3; }, 0, -1, ""},
      {"waitforcamera", 42, 0, none, 1, -1, ""},
      {"waitfortextbox, shown", 59, 0, [] { textbox_state.shown = -1; }, 0, -1, ""},
      {"waitfortextbox, advance suspended", 59, 0,
       [] {
         // The box is still shown, as in the row before. Bit 128 ends the wait because the player
         // could not advance the box.
         textbox_state.shown = -1;
         gen[GEN_SUSPEND_BITS] = 128;
       },
       1, -1, ""},
      {"waitfortextbox, none", 59, 0, none, 1, -1, ""},
      {"teleporttomap", 61, 0, none, 1, -1, ""},
      {"waitforscancode, up", 244, 57, none, 0, -1, ""},
      {"waitforscancode", 244, 57, [] { key_table[57] = 3; }, 1, -1, ""},
      {"waitforscancode outside the key table", 244, 500, none, 0, -1, ""},
      {"gameover", 73, 0, none, 0, -1, ""},
      {"loadmenu", 234, 0, none, 0, -1, ""},
      {"reset", 438, 0, none, 0, -1, ""},
      {"unknown kind", 17, 0, none, 1, -1, "Scripterr(7): illegal wait substate 17"},
  };
  for (const WaitCase& c : cases) {
    // All rows share one test, so the fixture does not reset between them; each must clear what an
    // earlier setup may have left in the world, NPCs, controls, keys and the two gen entries.
    world_reset();
    npcs_reset();
    std::fill(control_state, control_state + 14, 0);
    std::fill(key_table.keys(), key_table.keys() + 128, 0);
    gen[GEN_SUSPEND_BITS] = gen[GEN_CAMERA_MODE] = 0;
    c.setup();
    log.clear();
    ScriptInstance instance;
    instance.state = SCRIPT_WAIT;
    // While an instance waits, saved_id holds the kind of wait rather than a node's id.
    instance.saved_id = c.kind;
    instance.wait_argument = c.argument;
    // -1 marks an untouched result. Only a few rows write one, such as fightformation, which
    // passes on the last battle result of 42.
    script_result = -1;
    int ended = 0;
    // Four tests are enough because the longest wait that ends takes three; ended stays 0 when the
    // wait outlasts them.
    for (int test = 1; test <= 4 && !ended; test++)
      if (script_wait_ended(instance)) ended = test;
    EXPECT_EQ(ended, c.ends_at) << c.what;
    EXPECT_EQ(script_result, c.result) << c.what;
    std::vector<std::string> want;
    if (*c.error) want.push_back(c.error);
    EXPECT_EQ(script_errors(), want) << c.what;
  }
}

TEST_F(ScriptWaits, DeferredActionsRunInTheirOrderAndAreCleared) {
  // The requests are set in the reverse of the expected order, so the result shows that the
  // runner's order is fixed and not that of the requests. Battle and NPC are stored one higher,
  // leaving 0 free for none: 3 becomes battle 2 and 4 becomes usenpc 3. Textbox 7 and door 2
  // arrive unchanged.
  deferred_usenpc = 4;
  deferred_teleport = 1;
  deferred_battle = 3;
  deferred_door = 2;
  deferred_textbox = 7;
  interpret_scripts();
  EXPECT_EQ(calls, (std::vector<std::string>{"textbox 7", "door 2", "battle 2", "teleport", "usenpc 3"}));
  EXPECT_EQ(deferred_textbox + deferred_door + deferred_battle + deferred_teleport + deferred_usenpc, 0);
  calls.clear();
  // A second tick shows that the requests were cleared and do not run twice.
  interpret_scripts();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
