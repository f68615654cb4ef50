// The attacker's own motion in an action's script, and the targets' recoil.
#include "battle/action_anim.h"
#include "battle/anim_script.h"
#include "battle/battle_run.h"
#include "game/world/party.h"

namespace {

constexpr int W65_NO_RECOIL = 64 + 18;
// Comparisons rely on this order: below DASH means STRIKE or CAST, and below SPIN adds DASH.
enum AttackerAnim { STRIKE = 0, CAST = 1, DASH = 2, SPIN = 3, JUMP = 4, LAND = 5, NO_MOTION = 6, THROW = 7, APPEAR = 8 };
enum HeroFrame { STAND = 0, READY = 2, FOLLOW = 3, CAST_FRAME = 4, HURT = 5 };

int attacker() { return battle_run.state.acting; }
const Combatant& who(int slot) { return battle_run.c[slot]; }
int motion() { return battle_run.attack.AttackerAnim; }
// With an empty target list the attacker stands in for the target, so the positions below have a
// valid slot to read.
int first_target() { return who(attacker()).targets[0] < 0 ? attacker() : who(attacker()).targets[0]; }
bool hero_attacks() { return is_hero_slot(attacker()); }
int toward() { return hero_attacks() ? 1 : -1; }

// Where the weapon sits against the hero in each hold of a strike (hold 0: hand
// point 0 on handle point 1, hold 1: hand point 1 on handle point 0; x, y). Read
// from the records when the action starts: a repeat would read them again.
int hold_offset[2][2];

// Party slots and equipment hold their numbers plus one. This has to run before hold_weapon, which
// only reads the stored offsets.
void read_hold_offsets() {
  const int a = attacker();
  const int hero = party_slots[a] - 1;
  const int item = hero_equipment[a][0] - 1;
  for (int hold = 0; hold < 2; ++hold)
    for (int axis = 0; axis < 2; ++axis)
      hold_offset[hold][axis] = hero_hand_point(hero, hold, axis) - item_handle_point(item, 1 - hold, axis);
}

// The weapon in the hand, shown in the frame of the hold.
void hold_weapon(int hold) {
  // Drawing subtracts z from y, so the two 16s cancel on screen: 16 - (16 - offset) = offset. The
  // larger y still counts in the draw order, which goes by bottom edge.
  anim_align(WEAPON_SLOT, attacker(), 0, 0, hold_offset[hold][0], 16);
  anim_set_z(WEAPON_SLOT, 16 - hold_offset[hold][1]);
  anim_frame(WEAPON_SLOT, hold);
}

// Each flip is followed by a pause because instructions run on within a tick until a wait; without
// it the two flips would cancel unseen.
void spin() {
  for (int i = 0; i < 3; ++i) {
    anim_flip(attacker(), 1);
    anim_pause(1);
    anim_flip(attacker(), 0);
    anim_pause(1);
  }
}

// The position is read while the script is being built, before its moves run, so it is the place
// the attacker started from.
void back_home_in_six() {
  const Combatant& a = who(attacker());
  anim_move_to(attacker(), a.x, a.y, 6, 6);
  anim_wait_motion();
}

bool recoils(int target) { return !who(target).no_recoil && !battle_run.attack.Flags[W65_NO_RECOIL]; }

}  // namespace

void attacker_motion_start() {
  const int a = attacker(), m = motion();
  const Combatant& t = who(first_target());
  if (hero_attacks()) read_hold_offsets();
  if ((hero_attacks() && m < DASH) || m == SPIN || m == JUMP) {
    anim_blink(a);
    anim_move_by(a, -5, 0, 4, 0);
    anim_wait_motion();
  }
  if (m == DASH) {
    anim_blink(a);
    // Feet are lined up two pixels below the target's: for a target at y 100 with height 40 and an
    // attacker of height 32, y is 110 and the bottom edge 142 against 140. The lower edge draws
    // the attacker in front.
    anim_move_to(a, t.x + toward() * t.w, t.y + t.h - who(a).h + 2, 6, 6);
    anim_wait_motion();
  }
  if (m == APPEAR) anim_place(a, t.x + toward() * t.w, t.y + t.h - who(a).h, 0);
}

void hero_attack_motion() {
  const int a = attacker(), m = motion();
  // These two motions use the casting frame and never bring out the weapon.
  const bool casts = m == CAST || m == THROW;
  if (m < SPIN || m == THROW || m == APPEAR) {
    anim_frame(a, STAND);
    anim_pause(3);
    if (!casts) {
      anim_frame(a, READY);
      hold_weapon(0);
      anim_show(WEAPON_SLOT);
    } else {
      anim_frame(a, CAST_FRAME);
    }
    anim_pause(3);
    if (!casts) {
      anim_frame(a, FOLLOW);
      hold_weapon(1);
    }
  }
  if (m == SPIN) spin();
  if (m == JUMP) {
    anim_frame(a, CAST_FRAME);
    anim_move_ticks(a, -40, 0, 7, 0);
    anim_move_z(a, 20, 10);
    // The wait keeps the hero visible until the leap is over; hiding sooner would cut it short.
    anim_wait_motion();
    anim_hide(a);
    anim_frame(a, STAND);
  }
  if (m == LAND) {
    // The fall starts at 200 and covers -10 x 20 = -200, so it ends on the ground at z 0.
    anim_set_z(a, 200);
    anim_frame(a, READY);
    anim_show(a);
    anim_centre_on(a, first_target(), 0, 0);
    anim_align_axis(a, first_target(), 2, 0);
    anim_move_z(a, -10, 20);
    anim_wait_motion();
    anim_frame(a, HURT);
  }
}

void enemy_attack_motion() {
  const int a = attacker(), m = motion();
  const Combatant& t = who(first_target());
  // An enemy only hops two pixels up for one pause, without leaving its place.
  if (m < DASH) {
    anim_set_z(a, 2);
    anim_pause(1);
    anim_set_z(a, 0);
  }
  if (m == SPIN) spin();
  if (m == JUMP) {
    anim_move_to(a, who(a).x + 50, who(a).y, 7, 7);
    anim_move_z(a, 10, 20);
    anim_wait_motion();
    anim_hide(a);
  }
  if (m == LAND) {
    anim_set_z(a, 200);
    anim_show(a);
    // x and y are set outright, so only the fall from z 200 is seen as movement.
    anim_place(a, t.x, t.y, 0);
    anim_move_z(a, -10, 20);
    anim_wait_motion();
  }
}

void attacker_motion_end() {
  const int a = attacker(), m = motion();
  if (!hero_attacks()) {
    if (m == DASH || m == LAND) {
      anim_set_z(a, 0);
      back_home_in_six();
    }
    return;
  }
  if (m < DASH) {
    anim_blink(a);
    // The opposite of the step made at the start, 5 x 4 against -5 x 4, so a strike or cast ends
    // where it began.
    anim_move_by(a, 5, 0, 4, 0);
    anim_wait_motion();
    anim_frame(a, STAND);
  }
  if (m == DASH || m == LAND) {
    anim_frame(a, STAND);
    anim_blink(a);
    anim_set_z(a, 0);
    back_home_in_six();
    anim_frame(a, STAND);
  }
  // A throw leaves the hero in the casting frame but in place, so only the frame is put back.
  if (m == THROW) anim_frame(a, STAND);
}

void target_recoil(int target) {
  if (!recoils(target)) return;
  const bool hero = is_hero_slot(target);
  // Six pixels in all, heroes to the right and enemies to the left. target_recover makes the same
  // move with the sign turned, under the same test, so the pair cancels out.
  anim_move_by(target, hero ? 3 : -3, 0, 2, 0);
  if (hero) anim_frame(target, battle_run.attack.Flags[ATTACK_FLAG_CURE] ? READY : HURT);
}

void target_recover(int target) {
  if (!recoils(target)) return;
  anim_move_by(target, is_hero_slot(target) ? -3 : 3, 0, 2, 0);
  anim_frame(target, STAND);
}
