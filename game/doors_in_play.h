// Doors in play: following a door to its destination, and the current map's doors.
#pragma once

// n = door + 1 uses that door of the current map; 0 the door the leader stands
// on (not while riding a vehicle that does not use doors). Nothing happens
// without such a door or a link whose tags hold.
void use_door(int n);
// Follows the first link of door d whose two tag conditions hold: the leader to
// the destination door, a fade, and the destination map entered. A door without
// such a link leaves everything as it is.
void use_door_link(int d);
// On every map entry: loads the doors of the map into current_map.map_doors
// (only for packages of format 2 and up; older ones keep the table).
void load_door_positions(int map);
