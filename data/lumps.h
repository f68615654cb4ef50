// Lumped archives (".rpg" packages and ".hsp" script packages): a plain run of
// lumps {name, 0 byte, 4 size bytes, data} up to the end of the file. The game
// extracts them into ordinary files; the in-memory index, lump streams, the
// match test and the writer below complete the module.
#pragma once

#include <cstdint>
#include <string>

#include "data/list.h"

// How an extraction ended, so that opening a package can tell the player.
enum UnlumpResult {
  UNLUMP_OK = 0,         // the archive was walked to its end (or the single lump was found)
  UNLUMP_UNREADABLE,     // the archive could not be opened; nothing was done
  UNLUMP_CORRUPT,        // a bad name or size stopped it (logged); earlier lumps stay
  UNLUMP_WRITE_FAILED,   // a target file could not be written (logged); earlier lumps stay
};

// Extracts every lump of the archive into the folder (empty: the current one)
// as files named by the lower-case lump names. Returns how it ended.
UnlumpResult unlump_all(const std::string& archive, const std::string& folder);
// Extracts the lumps whose names match the filter (lower-cased; "*" and "?"
// wildcards; empty matches all). A filter without wildcards stops at its first
// match. Returns how it ended; a lump that is not there is UNLUMP_OK.
UnlumpResult unlump_matching(const std::string& archive, const std::string& filter, const std::string& folder);
// 1 when the name matches the pattern, else 0; exact and case-sensitive. A "*"
// followed by more pattern takes at least one character.
int wildcard_match(const std::string& name, const std::string& pattern);
// -1 when the archive holds a lump whose name matches the lower-cased filter,
// else 0 (also for unreadable or corrupt archives, which are logged).
int lumpfile_has_match(const std::string& archive, const std::string& filter);
// The archive writer: for each line of the list file, the file source folder +
// line becomes a lump named by the upper-cased line. Bad names are logged and
// skipped, unreadable sources skipped silently. False when the list or the
// archive cannot be opened, or a write fails (logged).
bool lumpfiles(const std::string& list_file, const std::string& archive, const std::string& source_folder);

// ---------------------------------------------------------------------------
// The in-memory lump index (the game does not use it; kept whole for tools).

struct LumpIndex;

enum LumpType {
  LUMP_TYPE_LUMPED = 0,  // LumpedLump: data inside an archive
  LUMP_TYPE_FILE = 1,    // FileLump: a file of its own
};
constexpr int LUMP_TYPE_COUNT = 2;

// The common head of every lump record.
struct Lump {
  int type = LUMP_TYPE_LUMPED;
  std::string name;
  int64_t length = 0;
  Lump* bucket_next = nullptr;  // next lump in the same hash bucket
  ListLink list_link;           // links of the index's ordered list
  LumpIndex* owner = nullptr;
  int opencount = 0;
};

struct LumpedLump : Lump {
  int64_t offset = 0;  // file position of the first data byte, counted from 1
};

constexpr int FILELUMP_TEMPORARY = 1;  // the file is deleted with the lump

struct FileLump : Lump {
  int fd = -1;               // open file, -1 while closed
  std::string filename;      // empty: the index folder + the lump name
  int flags = 0;
};

constexpr int LUMP_BUCKETS = 512;

struct LumpIndex {
  int bucket_count = LUMP_BUCKETS;
  Lump* buckets[LUMP_BUCKETS] = {};
  List list;                 // every lump in order, over their list links
  int archive_fd = -1;       // the kept archive, -1 none
  int64_t archive_size = 0;
  std::string folder;
};

// The six methods of a lump type, in slot order; an empty slot is nullptr.
struct LumpMethods {
  void (*destroy)(Lump* lump);
  void (*open)(Lump* lump);
  void (*close)(Lump* lump);
  void (*writetofile)(Lump* lump, int out_fd, int64_t position);  // position counted from 1
  void (*unused)(Lump* lump);                                     // no type fills it
  int64_t (*read)(Lump* lump, int64_t position, void* buffer, int64_t n);  // position from 0
};
extern LumpMethods lump_methods[LUMP_TYPE_COUNT];
// At start-up: fills the method table.
void lump_types_init();

// Index upkeep. Lumps are allocated with new; the index frees them.
void lumpindex_init(LumpIndex& index);
void lumpindex_add(LumpIndex& index, Lump* lump);
void lumpindex_remove(LumpIndex& index, Lump* lump);
// The first lump of that exact name, or nullptr.
Lump* lumpindex_find(LumpIndex& index, const std::string& name);
// Closes the kept archive and destroys every lump.
void lumpindex_destroy(LumpIndex& index);
// Logs the index and any inconsistency of its buckets and list.
void LumpIndex_debug(LumpIndex& index);
// A new index of an archive's lumps, or nullptr (logged) when the archive is
// unreadable, empty or corrupt. With keep_open the index keeps the archive open
// so its lumps can be read. Free it with lumpindex_destroy and delete.
LumpIndex* indexlumpfile(const std::string& archive, bool keep_open);
// A new index of FileLumps for the files of a folder.
LumpIndex* indexlumpfolder(const std::string& folder);

void lump_open(Lump* lump);
void lump_close(Lump* lump);
// Writes the lump as folder + name; -1 on success, 0 (logged) on failure.
int lump_writetofile(Lump* lump, const std::string& folder);
// Reads up to n bytes at position (from 0) of the lump; bytes read, 0 on failure.
int64_t lump_read(Lump* lump, int64_t position, void* buffer, int64_t n);
// A FileLump for the lump: itself for a FileLump, else a temporary copy in the
// temporary folder; nullptr when writing the copy fails.
FileLump* lump_to_filelump(Lump* lump);

void lumpedlump_destroy(Lump* lump);
void lumpedlump_writetofile(Lump* lump, int out_fd, int64_t position);
int64_t lumpedlump_read(Lump* lump, int64_t position, void* buffer, int64_t n);
void filelump_destroy(Lump* lump);
void filelump_open(Lump* lump);
void filelump_close(Lump* lump);
void filelump_writetofile(Lump* lump, int out_fd, int64_t position);
int64_t filelump_read(Lump* lump, int64_t position, void* buffer, int64_t n);

// A read handle on a lump.
struct LumpStream {
  Lump* lump = nullptr;
  int64_t position = 0;  // from 0 within the lump
};
LumpStream* lumpstream_open(Lump* lump);
void lumpstream_close(LumpStream* stream);
// whence 0 from the start, 1 from here, 2 from the end; clamped to 0..length.
int64_t lumpstream_seek(LumpStream* stream, int64_t offset, int whence);
// Whole items of `size` bytes read; 0 when size or count is 0 or less.
int64_t lumpstream_read(LumpStream* stream, void* buffer, int64_t size, int64_t count);
