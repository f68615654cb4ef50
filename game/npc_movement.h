// NPC movement on the current map: each NPC by its definition's movement type.
#pragma once

struct NPCInstance;
struct NPCType;

// How an NPC definition is used (its activation field).
enum NpcActivation { NPC_USE_KEY = 0, NPC_TOUCH = 1, NPC_STEP_ON = 2 };

// Movement types of an NPC definition (move_type).
enum NpcMoveType {
  NPC_STAND = 0,
  NPC_WANDER = 1,
  NPC_PACE = 2,         // walks on, turns around when blocked
  NPC_TURN_RIGHT = 3,   // walks on, turns right when blocked
  NPC_TURN_LEFT = 4,    // walks on, turns left when blocked
  NPC_RANDOM_TURN = 5,  // walks on, turns to a random side when blocked
  NPC_CHASE = 6,
  NPC_AVOID = 7,
  NPC_SPIN = 8,         // turns right every tick without moving
};

// The definition a placed NPC shows; none for a free or hidden slot, or an id
// past the 100 definitions.
NPCType* npc_type_of(const NPCInstance& npc);
// Once per tick after move_heroes: the ridden vehicle's NPC stays under the
// leader, idle NPCs choose a step by their movement type, and every pending
// step is walked.
void move_npcs();
// Turns a blocked NPC by its definition's movement type.
void npc_change_direction(NPCInstance& npc, const NPCType& type);
