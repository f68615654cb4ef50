// Tags: the game's global on/off flags, bit n of tag_bits, tested through tag
// conditions and changed through tag effects.
#pragma once

constexpr int TAG_COUNT = 128 * 16;  // tags 0..2047; 0 and 1 are never bits

extern int tag_bits[128];

// Start-up, leaving a package, tests: every tag clear.
void tags_reset();

// Tests a tag condition: 0 gives the default, 1 never (0), -1 always (-1),
// n > 1 tag n set, -n tag n clear; a tag of 2048 or more gives the default.
int check_tag(int condition, int default_result);
// Applies a tag effect: t > 1 sets tag t, t < -1 clears tag -t, anything else
// does nothing; a tag past the set is logged by setbit and changes nothing.
void apply_tag_effect(int effect);
// Sets (on) or clears tag n; tags 0 and 1 are left alone, a tag past the set is logged.
void set_tag(int tag, bool on);
// 1 when tag n is set, 0 when clear, for tags 2..2047; 0 for any other number.
int tag_is_set(int tag);
