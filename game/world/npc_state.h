// The NPC in use and the NPCs' visibility by tags and one-time use.
#pragma once

struct NPCType;

// The NPC instance being used, -1 none. It stays set while that NPC's box is
// shown; closing the box (or clearing it) sets it back to -1.
extern int used_npc;
// The used NPC's direction before it turned to the leader, -1 when it did not turn.
extern int used_npc_old_dir;

// Whenever tags may have changed: shows or hides the 300 placed NPCs by their
// definitions' tag conditions and one-time tags.
void update_npc_visibility();
// Whether NPCs of this definition are shown by its tag conditions and one-time tag.
bool npc_def_shown(const NPCType& def);
// The definition's one-time tag (1000 + its one-time number); 0 for none.
int one_time_tag(const NPCType& def);
