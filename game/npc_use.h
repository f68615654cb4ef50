// Using NPCs (the use key, touching one, a script) and the map's on-key trigger.
#pragma once

#include "game/world/npc_state.h"

struct MouseInfo;

// How use_npc was reached.
enum NpcUseCause { USE_BY_KEY = 0, USE_BY_TOUCH = 1, USE_BY_SCRIPT = 2 };

// Uses an NPC: with the key, the NPC on the tile ahead of the leader (x, y are
// ignored); touched, used_npc when set, else the NPC at pixel x, y; by a script,
// used_npc. It turns to the leader, gives its item, sets its one-time tag,
// starts its script, is boarded when it is a vehicle and shows its box.
void use_npc(int cause, int x, int y);
// Every tick while the map has an on-key script: starts it when a control, a
// key or (once scripts switched the mouse on) a click is down, unless the
// running script waits for a key.
void check_onkey_trigger(int script, const MouseInfo& mouse);
