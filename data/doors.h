// Doors (marked tiles of a map; one ".dox" record per map) and door links
// (where each door leads; the map's "d" lump).
#pragma once

#include <span>
#include <string>

constexpr int DOOR_COUNT = 100;       // doors 0..99 of a map
constexpr int DOOR_LINK_COUNT = 200;  // links 0..199 of a map
constexpr int DOX_RECORD_BYTES = 600;
constexpr int DOOR_LINK_FILE_BYTES = 2007;

struct Door {
  int x = 0;      // tile column
  int y = 0;      // tile row + 1
  int flags = 0;  // bit 0: the door exists
};

struct DoorLink {
  int source = -1;  // door 0..99 of this map; -1 unused
  int dest_door = 0;
  int dest_map = 0;
  int tag_condition1 = 0;
  int tag_condition2 = 0;
};

// True for a door number that indexes a map's doors (0..99).
bool door_number_valid(int n);

// Reads record m of the doors file. The doors are cleared first, so a missing
// file or a bad m (negative, logged) leaves no other map's doors behind.
void LoadDoors(const std::string& name, std::span<Door, DOOR_COUNT> doors, int m);
// Writes the doors as record m, keeping the other records; false for a negative m
// (logged) or a file that cannot be written.
bool SaveDoors(const std::string& name, std::span<const Door, DOOR_COUNT> doors, int m);
// Sets every field of every door to 0.
void ClearDoors(std::span<Door, DOOR_COUNT> doors);
// Reads a map's 200 links. They are cleared first; a missing file logs
// "couldn't load F"; a used link with a door outside 0..99 or a negative map is
// made unused (logged).
void LoadDoorLinks(const std::string& name, std::span<DoorLink, DOOR_LINK_COUNT> links);
// Replaces a map's link file, with or without its 7-byte header; false (logged) on failure.
bool SaveDoorLinks(const std::string& name, std::span<const DoorLink, DOOR_LINK_COUNT> links, bool with_header);
// Sets every link to unused: {-1, 0, 0, 0, 0}.
void ClearDoorLinks(std::span<DoorLink, DOOR_LINK_COUNT> links);
