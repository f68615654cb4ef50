// How scripts name an NPC: an instance directly, or an NPC id for its first
// shown instance.
#pragma once

// The instance a reference names: -1..-300 instance 0..299 (when placed),
// 0..99 the first shown instance of that NPC id; -1 when it names none.
int resolve_npc(int reference);
