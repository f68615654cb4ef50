// The teleport tool (pick any map and tile on a scaled preview and put the
// party there) and the NPC debug overlay of the map view.
#pragma once

// Modal: -1 when the chosen map differs from the current one (the caller then
// enters it), else 0; the party is moved whenever the tester confirms.
int teleport_tool();
// The NPC overlay: each placed NPC's definition and instance number over it, on the page.
void draw_npc_debug(int page);
// Lists every NPC definition and instance in the debug log.
void dump_npc_debug();
