/*
 * Loads and saves the doors of a map and the links that join them. The door records of all maps
 * share one file, with map m at m * DOX_RECORD_BYTES, while links take a file of their own. Both
 * layouts go field by field, not door by door: the first field of every entry, then the second,
 * and so on. The loaders clear their arrays first, so a failed load leaves default entries and not
 * those of an earlier map.
 */
#include "data/doors.h"

#include <cstdint>
#include <vector>

#include "data/debug_log.h"
#include "data/map_file_io.h"

namespace {

constexpr int LINK_HEADER_BYTES = 7;

bool link_valid(const DoorLink& l) {
  // A source of -1 marks an unused link, so its other fields may hold anything.
  if (l.source == -1) return true;
  return door_number_valid(l.source) && door_number_valid(l.dest_door) && l.dest_map >= 0;
}

}  // namespace

bool door_number_valid(int n) { return n >= 0 && n < DOOR_COUNT; }

void ClearDoors(std::span<Door, DOOR_COUNT> doors) {
  for (Door& d : doors) d = Door{};
}

void ClearDoorLinks(std::span<DoorLink, DOOR_LINK_COUNT> links) {
  for (DoorLink& l : links) l = DoorLink{};
}

void LoadDoors(const std::string& name, std::span<Door, DOOR_COUNT> doors, int m) {
  ClearDoors(doors);
  if (m < 0) {
    debug("LoadDoors: bad map " + std::to_string(m));
    return;
  }
  std::vector<uint8_t> rec;
  if (!map_file_read_at(name, int64_t{m} * DOX_RECORD_BYTES, DOX_RECORD_BYTES, rec)) return;
  for (int i = 0; i < DOOR_COUNT; ++i) {
    // The blocks are 200 bytes apart: door 3 has x at byte 6, y at 206 and flags at 406.
    doors[i].x = map_word(rec, 2 * i);
    doors[i].y = map_word(rec, 200 + 2 * i);
    doors[i].flags = map_word(rec, 400 + 2 * i);
  }
}

bool SaveDoors(const std::string& name, std::span<const Door, DOOR_COUNT> doors, int m) {
  if (m < 0) {
    debug("SaveDoors: bad map " + std::to_string(m));
    return false;
  }
  std::vector<uint8_t> rec;
  rec.reserve(DOX_RECORD_BYTES);
  for (const Door& d : doors) put_map_word(rec, d.x);
  for (const Door& d : doors) put_map_word(rec, d.y);
  for (const Door& d : doors) put_map_word(rec, d.flags);
  // One file holds every map's record: write this one in place, never truncate.
  return map_file_write_at(name, int64_t{m} * DOX_RECORD_BYTES, rec);
}

void LoadDoorLinks(const std::string& name, std::span<DoorLink, DOOR_LINK_COUNT> links) {
  ClearDoorLinks(links);
  std::vector<uint8_t> bytes;
  if (!map_file_read_at(name, 0, DOOR_LINK_FILE_BYTES, bytes)) {
    debug("couldn't load " + name);
    return;
  }
  // Each field fills a block of 400 bytes after the header: the dest_map (block 2) of link 5 is at
  // 7 + 800 + 10 = 817.
  auto word = [&](int block, int i) { return map_word(bytes, LINK_HEADER_BYTES + 400 * block + 2 * i); };
  int refused = 0;
  for (int i = 0; i < DOOR_LINK_COUNT; ++i) {
    DoorLink l{word(0, i), word(1, i), word(2, i), word(3, i), word(4, i)};
    if (link_valid(l)) {
      links[i] = l;
    } else {
      // The entry keeps the default that ClearDoorLinks gave it, and the links after it keep their
      // numbers.
      ++refused;
    }
  }
  if (refused > 0) debug("LoadDoorLinks: " + std::to_string(refused) + " bad links in " + name + " made unused");
}

bool SaveDoorLinks(const std::string& name, std::span<const DoorLink, DOOR_LINK_COUNT> links, bool with_header) {
  std::vector<uint8_t> bytes;
  bytes.reserve(DOOR_LINK_FILE_BYTES);
  // The last two bytes are the length 0x07D0 = 2000, five blocks of 400. LoadDoorLinks skips these
  // 7 bytes without checking them, so it can only read back a file saved with the header.
  if (with_header) bytes = {0xFD, 0x99, 0x99, 0x00, 0x00, 0xD0, 0x07};
  for (const DoorLink& l : links) put_map_word(bytes, l.source);
  for (const DoorLink& l : links) put_map_word(bytes, l.dest_door);
  for (const DoorLink& l : links) put_map_word(bytes, l.dest_map);
  for (const DoorLink& l : links) put_map_word(bytes, l.tag_condition1);
  for (const DoorLink& l : links) put_map_word(bytes, l.tag_condition2);
  return map_file_rewrite(name, 0, bytes);
}
