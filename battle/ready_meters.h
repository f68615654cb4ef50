// The active-time steps of a battle tick: the ready meters and attack delays,
// the doses of poison and regeneration, stun and mute wearing off, and the
// motion of every slot with the frames of poses and attack graphics.
#pragma once

#include <string>

// Meters, delays and statuses of slots 0-11 (battle_run), while no action or
// victory runs and no open menu holds the time.
void tick_ready_meters();
// Poses, the motion of slots 0-23, the attack graphics' frames, dying enemies.
void move_combatants();
// The debug overlay of the ready meters (queue_overlay 1) on the draw page.
void meter_overlay();
// Its text line for the slot.
std::string meter_overlay_line(int slot);
