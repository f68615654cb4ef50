// NPC movement on the current map.
#pragma once

// Once per tick after move_heroes: moves every NPC by its movement type.
void move_npcs();
