// Fixed-size reads and writes of the per-map files (tile maps, NPCs, doors):
// each is read or written in one piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; false (and no bytes) when it cannot be read.
bool map_file_read(const std::string& path, std::vector<uint8_t>& out);
// Reads the bytes at offset..offset+count-1; missing bytes read as 0. False (all
// zeros) when the file cannot be read.
bool map_file_read_at(const std::string& path, int64_t offset, size_t count, std::vector<uint8_t>& out);
// Replaces the file with its first header_bytes bytes as they were (zeros for a new
// file) followed by body, so no stale tail survives. False (logged) when it cannot be written.
bool map_file_rewrite(const std::string& path, size_t header_bytes, const std::vector<uint8_t>& body);
// Replaces the file with the bytes in one step: they are written whole (and
// flushed) under a fresh name beside it, which is then renamed into place, so a
// failed or interrupted write leaves the old file as it was. False (logged) when
// anything fails.
bool file_replace_whole(const std::string& path, const std::vector<uint8_t>& bytes);
// Writes bytes at offset into the file, keeping the rest (created when missing).
// False (logged) when it cannot be written.
bool map_file_write_at(const std::string& path, int64_t offset, const std::vector<uint8_t>& bytes);

// The signed 16-bit little-endian word at a byte offset; 0 past the end.
int map_word(const std::vector<uint8_t>& bytes, int64_t offset);
// Appends the low 16 bits of v, low byte first.
void put_map_word(std::vector<uint8_t>& bytes, int v);
