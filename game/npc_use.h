// Using NPCs (the use key, touching one, a script), NPC visibility by tags and
// one-time use, and the map's on-key trigger.
#pragma once

struct MouseInfo;
struct NPCType;

// The NPC instance being used, -1 none. It stays set while that NPC's box is
// shown; closing the box (or clearing it) sets it back to -1.
extern int used_npc;
// The used NPC's direction before it turned to the leader, -1 when it did not turn.
extern int used_npc_old_dir;

// How use_npc was reached.
enum NpcUseCause { USE_BY_KEY = 0, USE_BY_TOUCH = 1, USE_BY_SCRIPT = 2 };

// Uses an NPC: with the key, the NPC on the tile ahead of the leader (x, y are
// ignored); touched, used_npc when set, else the NPC at pixel x, y; by a script,
// used_npc. It turns to the leader, gives its item, sets its one-time tag,
// starts its script, is boarded when it is a vehicle and shows its box.
void use_npc(int cause, int x, int y);
// Whenever tags may have changed: shows or hides the 300 placed NPCs by their
// definitions' tag conditions and one-time tags.
void update_npc_visibility();
// Whether NPCs of this definition are shown by its tag conditions and one-time tag.
bool npc_def_shown(const NPCType& def);
// Every tick while the map has an on-key script: starts it when a control, a
// key or (once scripts switched the mouse on) a click is down, unless the
// running script waits for a key.
void check_onkey_trigger(int script, const MouseInfo& mouse);
