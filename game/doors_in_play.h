// Doors in play: following a door to its destination, and the current map's doors.
#pragma once

// On every map entry: loads the doors of the map into current_map.map_doors
// (only for packages of format 2 and up; older ones keep the table).
void load_door_positions(int map);
