// How scripts name an NPC: an instance by its number, or the n-th shown
// instance of an NPC id.
#pragma once

// References -1..-300 name instance 0..299 whatever its state; 0..99 the
// copy-th (from 0) shown instance of that NPC id, in instance order. The
// instance, or -1 when the reference names none.
int npc_reference(int reference, int copy);
