// The graphic patterns of an action's script: where the attack graphics
// start, how they fly to the targets, and the hits, once per repeat.
#include "battle/action_anim.h"
#include "battle/anim_script.h"
#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "data/wordstack.h"

namespace {

constexpr int THROW_MOTION = 7;
constexpr int RING_GRAPHICS = 8;
constexpr int RAIN_GRAPHICS = 12;
constexpr int SPREAD_SETTING = 1;
enum Pattern { STILL, FLY_OUT, FLY_BACK, DROP, SWEEP_ROUND, RAIN, SCATTER, BOUNCE, FALL, SWEEP_ACROSS, NO_GRAPHIC };

// What the patterns need to know of the action, gathered once by write_action_pattern; t[0] to
// t[k] are valid.
struct Action {
  int a;            // the attacker
  int t[TARGETS_IN_USE];
  int k;            // the last target index
  int flip;
  bool hero;
  int d;            // where a graphic leaves the attacker
};

const Combatant& who(int slot) { return battle_run.c[slot]; }
int graphic(int i) { return FIRST_GRAPHIC_SLOT + i; }
// A target 64 high lowers its graphic by 16, one 32 high raises it by 16.
int dy(const Action& act, int i) { return who(act.t[i]).h - 48; }
// A hero aiming at itself gets the graphic 20 to the left, except with the throw motion.
int dx(const Action& act, int i) {
  return act.t[i] == act.a && act.hero && battle_run.attack.AttackerAnim != THROW_MOTION ? -20 : 0;
}
int tx(const Action& act, int i) { return who(act.t[i]).x + dx(act, i); }
int ty(const Action& act, int i) { return who(act.t[i]).y + dy(act, i); }

void sound() {
  // Sound is one more than the effect number: 5 plays effect 4, and 0 is silent.
  if (battle_run.attack.Sound > 0) anim_sound(battle_run.attack.Sound - 1);
}
void attacker_motion(const Action& act) {
  if (act.hero)
    hero_attack_motion();
  else
    enemy_attack_motion();
}
void hit(const Action& act, int i) {
  anim_hit(act.t[i], act.k);
  target_recoil(act.t[i]);
}
void hit_all(const Action& act) {
  for (int i = 0; i <= act.k; ++i) hit(act, i);
}
void hide_and_recover(const Action& act) {
  for (int i = 0; i <= act.k; ++i) {
    anim_hide(graphic(i));
    target_recover(act.t[i]);
  }
}
void attacker_done(const Action& act) {
  anim_hide(WEAPON_SLOT);
  anim_frame(act.a, 0);
}

// Runs once, ahead of the repeats, for the patterns whose repeat does not place its own graphics.
void still_setup(const Action& act, int p) {
  for (int i = 0; i <= act.k; ++i) {
    anim_place(graphic(i), tx(act, i), ty(act, i), act.flip);
    if (p == DROP) anim_set_z(graphic(i), 180);
    // Instructions run in the order written, so this placement, one target height further up,
    // replaces the one above.
    if (p == SWEEP_ROUND) anim_place(graphic(i), tx(act, i), ty(act, i) - who(act.t[i]).h, act.flip);
  }
}

void still_repeat(const Action& act, int p) {
  attacker_motion(act);
  for (int i = 0; i <= act.k; ++i) {
    anim_show(graphic(i));
    if (p == SWEEP_ROUND) anim_move_to(graphic(i), tx(act, i) - who(act.t[i]).w, ty(act, i), 3, 3);
    if (p == DROP) anim_move_z(graphic(i), -10, 20);
    if (p == SCATTER) {
      // x is drawn in a statement of its own because C++ does not fix the order in which arguments
      // are evaluated; two draws in one call could swap places.
      const int x = random_below(270);
      anim_move_to(graphic(i), x, random_below(150), 6, 6);
    }
  }
  sound();
  anim_pause(2);
  if (p == DROP) anim_pause(3);
  attacker_done(act);
  if (p == SWEEP_ROUND) {
    // The graphic has already moved to the target's left. These legs take it below, to the right
    // and above, which is where still_setup placed it, so the next repeat starts from the same
    // point.
    const int sweep[3][2] = {{0, 1}, {1, 0}, {0, -1}};  // in units of the target's width and height
    for (const auto& s : sweep) {
      for (int i = 0; i <= act.k; ++i)
        anim_move_to(graphic(i), tx(act, i) + s[0] * who(act.t[i]).w, ty(act, i) + s[1] * who(act.t[i]).h, 3, 3);
      // Each leg must finish first, as a new move overwrites the speed and ticks of the one under
      // way.
      anim_wait_motion();
    }
  }
  hit_all(act);
  if (p != SWEEP_ROUND) anim_pause(3);
  hide_and_recover(act);
  anim_pause(2);
}

// A single graphic visits the targets in turn, each hit coming after its arrival, and then leaves
// past the screen's edge.
void bounce_repeat(const Action& act) {
  const Combatant& a = who(act.a);
  attacker_motion(act);
  // Placed anew in each repeat, because the one before left it beyond the edge.
  anim_place(graphic(0), a.x + act.d, a.y, act.flip);
  anim_show(graphic(0));
  sound();
  for (int i = 0; i <= act.k; ++i) {
    anim_move_to(graphic(0), tx(act, i), ty(act, i), 5, 5);
    anim_wait_motion();
    hit(act, i);
    anim_pause(3);
    target_recover(act.t[i]);
    if (i == 0) anim_hide(WEAPON_SLOT);
  }
  anim_move_to(graphic(0), act.hero ? -50 : 320, 100, 5, 5);
  anim_wait_motion();
  anim_hide(graphic(0));
}

// FLY_OUT goes from attacker to target, FLY_BACK from target to attacker, and FALL comes in from
// the edge with its height set to 180.
void flying_repeat(const Action& act, int p) {
  const Combatant& a = who(act.a);
  for (int i = 0; i <= act.k; ++i) {
    if (p == FLY_OUT) anim_place(graphic(i), a.x + act.d, a.y, act.flip);
    if (p == FLY_BACK) anim_place(graphic(i), tx(act, i), ty(act, i), act.flip);
    if (p == FALL) {
      anim_place(graphic(i), act.hero ? 320 : -50, 100, act.flip);
      anim_set_z(graphic(i), 180);
    }
  }
  attacker_motion(act);
  for (int i = 0; i <= act.k; ++i) {
    anim_show(graphic(i));
    if (p == FLY_OUT || p == FALL) anim_move_to(graphic(i), tx(act, i), ty(act, i), 6, 6);
    if (p == FLY_BACK) anim_move_to(graphic(i), a.x + act.d, a.y, 6, 6);
    if (p == FALL) anim_move_z(graphic(i), -6, 30);
  }
  sound();
  // The x and y moves get 6 ticks and this pause 8, so the hits need no wait for motion.
  anim_pause(8);
  attacker_done(act);
  hit_all(act);
  anim_pause(3);
  hide_and_recover(act);
  anim_pause(3);
}

void sweep_repeat(const Action& act) {
  for (int i = 0; i <= act.k; ++i) anim_place(graphic(i), act.hero ? 320 : -50, ty(act, i), act.flip);
  attacker_motion(act);
  for (int i = 0; i <= act.k; ++i) {
    anim_show(graphic(i));
    anim_move_to(graphic(i), who(act.t[i]).x, ty(act, i), 8, 8);
  }
  sound();
  // Halfway through the 8-tick approach the attacker stops its motion; the wait after it holds the
  // hits back until the graphics arrive.
  anim_pause(4);
  attacker_done(act);
  anim_wait_motion();
  // No wait stands between these instructions, so every target is hit in the same tick while the
  // graphics start on their way out.
  for (int i = 0; i <= act.k; ++i) {
    hit(act, i);
    anim_move_to(graphic(i), act.hero ? -50 : 320, ty(act, i), 5, 7);
  }
  anim_wait_motion();
  hide_and_recover(act);
  anim_pause(3);
}

void ring_repeat(const Action& act) {
  // Offsets from the lone target's place: graphic 1 starts 30 right and 30 up, and all eight close
  // in on the centre.
  const int ring[RING_GRAPHICS][2] = {{0, -50}, {30, -30}, {50, 0}, {30, 30}, {0, 50}, {-30, 30}, {-50, 0}, {-30, -30}};
  const int cx = tx(act, 0), cy = ty(act, 0);
  for (int g = 0; g < RING_GRAPHICS; ++g) anim_place(graphic(g), cx + ring[g][0], cy + ring[g][1], act.flip);
  attacker_motion(act);
  for (int g = 0; g < RING_GRAPHICS; ++g) {
    anim_show(graphic(g));
    anim_move_to(graphic(g), cx, cy, 4, 4);
  }
  sound();
  anim_pause(8);
  attacker_done(act);
  hit(act, 0);
  anim_pause(3);
  for (int g = 0; g < RING_GRAPHICS; ++g) anim_hide(graphic(g));
  target_recover(act.t[0]);
  anim_pause(3);
}

void rain_repeat(const Action& act) {
  // Spread out, the twelve graphics start at heights 0, 15, ... 165; otherwise they all start
  // level with the first target.
  const bool spread = act.k > 0 || battle_run.attack.TargetSetting == SPREAD_SETTING;
  const Combatant& t0 = who(act.t[0]);
  for (int g = 0; g < RAIN_GRAPHICS; ++g)
    anim_place(graphic(g), act.hero ? 320 : -50, spread ? 15 * g : t0.y + t0.h - 48, act.flip);
  attacker_motion(act);
  sound();
  for (int g = 0; g < RAIN_GRAPHICS; ++g) {
    anim_show(graphic(g));
    anim_move_by(graphic(g), act.hero ? -24 : 24, 0, 16, 0);
    // One tick between graphics makes a stream of them rather than a single block.
    anim_pause(1);
  }
  anim_pause(15);
  attacker_done(act);
  hit_all(act);
  // The hits do not wait for the stream to pass, but hiding does, or the last graphics would
  // vanish in flight.
  anim_wait_motion();
  for (int g = 0; g < RAIN_GRAPHICS; ++g) anim_hide(graphic(g));
  for (int i = 0; i <= act.k; ++i) target_recover(act.t[i]);
  anim_pause(2);
}

void no_graphic_repeat(const Action& act) {
  attacker_motion(act);
  // Goes past hit(), so there is no recoil and nothing to recover afterwards.
  for (int i = 0; i <= act.k; ++i) anim_hit(act.t[i], act.k);
  anim_hide(WEAPON_SLOT);
}

void repeat(const Action& act, int p) {
  switch (p) {
    case NO_GRAPHIC: no_graphic_repeat(act); return;
    case STILL:
    case DROP:
    case SCATTER: still_repeat(act, p); return;
    // Has to agree with the test in write_action_pattern: with one target ring_repeat places its
    // own graphics and still_setup is skipped.
    case SWEEP_ROUND: act.k > 0 ? still_repeat(act, p) : ring_repeat(act); return;
    case BOUNCE: bounce_repeat(act); return;
    case FLY_OUT:
    case FLY_BACK:
    case FALL: flying_repeat(act, p); return;
    case SWEEP_ACROSS: sweep_repeat(act); return;
    case RAIN: rain_repeat(act); return;
    default: return;
  }
}

}  // namespace

void write_action_pattern(int hits, int flip) {
  const int p = battle_run.attack.AttackAnim;
  // An unknown pattern from the package: the action ends at once rather than run off its script.
  if (p < STILL || p > NO_GRAPHIC) {
    anim_end();
    return;
  }
  Action act{};
  act.a = battle_run.state.acting;
  act.hero = is_hero_slot(act.a);
  act.d = act.hero ? -50 : 50;
  act.flip = flip;
  act.k = -1;
  // tidy_targets left the list packed, so the first negative ends it: 6, 2, -1 gives k 1.
  for (int i = 0; i < TARGETS_IN_USE && battle_run.c[act.a].targets[i] >= 0; ++i) act.t[++act.k] = battle_run.c[act.a].targets[i];
  if (p == STILL || p == DROP || p == SCATTER || (p == SWEEP_ROUND && act.k > 0)) still_setup(act, p);
  attacker_motion_start();
  // Without a graphic the sound is written once for the action, not once per repeat.
  if (p == NO_GRAPHIC) sound();
  // A repeat's words depend only on the fighters and the attack, which writing
  // leaves as they are: the later repeats are copies of the first, but for the
  // scattered pattern's, which draws new places each time.
  const int before = wordstack_used();
  for (int n = 0; n < hits; ++n) {
    // With 4 hits, the pass for n 0 writes the repeat and n 1 adds 3 copies and leaves the loop.
    // With 0 hits nothing is written here, so the script holds no hit.
    if (n == 1 && p != SCATTER) {
      wordstack_push_copies(wordstack_used() - before, hits - 1);
      break;
    }
    repeat(act, p);
  }
  attacker_motion_end();
  if (p != BOUNCE && p != NO_GRAPHIC)
    for (int i = 0; i <= act.k; ++i) anim_frame(act.t[i], 0);
  anim_end();
}
