// File and folder primitives: open files with 1-based positions, readability
// and writability tests, folder and drive queries, folder listings, and the
// 16-bit word, byte and text-field readers and writers on open files.
// Booleans returned as int are -1 (true) and 0 (false) unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum FileMode {
  FILE_READ,       // an existing file, reading only
  FILE_WRITE,      // replaced by an empty file, writing only
  FILE_READWRITE,  // an existing file kept, a missing one created empty
};

// Result codes of opening a file.
constexpr int FILE_OK = 0;
// Missing or refused: a folder, FIFO or device is refused in every mode, and so
// is a link when writing.
constexpr int FILE_CANNOT_OPEN = 2;

// An open file, closed when the handle ends. Positions count from 1.
// Reads go through a small buffer (one system read per block, not per word);
// the word, byte and text-field writers collect their bytes there too and reach
// the file before it is closed, read, measured or written in bulk by any handle.
class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(const std::string& path, FileMode mode) { open(path, mode); }
  ~FileHandle() { close(); }
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens (closing what was open); returns the result code, also kept in result().
  int open(const std::string& path, FileMode mode);
  void close();
  bool is_open() const { return fd_ >= 0; }
  int result() const { return result_; }

  // The length in bytes; 0 when closed.
  int64_t length() const;
  // The current position (1 = the first byte).
  int64_t position() const { return offset_ + 1; }
  // Moves to a position of 1 or more (past the end is allowed); false otherwise.
  bool seek(int64_t position);
  // Reads up to n bytes; returns how many were read. The position moves by that many.
  size_t read(void* buffer, size_t n);
  // Reads n bytes, missing ones past the end given as zeros; the position moves by n.
  void read_fill(void* buffer, size_t n);
  // Writes n bytes at the position (a gap past the end reads back as zeros); false on failure.
  bool write(const void* buffer, size_t n);
  // Writes n bytes at the position through the buffer; a failure is not seen
  // (the word and byte writers report none).
  void put(const void* buffer, size_t n);

  static constexpr size_t BUFFER_BYTES = 4096;

 private:
  friend void file_flush_all();
  bool buffer_holds(int64_t at) const;
  bool fill(int64_t at);
  bool flush_own();
  void drop_buffer();

  int fd_ = -1;
  int64_t offset_ = 0;
  int result_ = FILE_CANNOT_OPEN;
  FileMode mode_ = FILE_READ;
  // buffer_[0, buffered_) is the file from byte buffer_start_, newer where dirty.
  std::unique_ptr<uint8_t[]> buffer_;
  int64_t buffer_start_ = 0;
  size_t buffered_ = 0;
  size_t dirty_from_ = 0, dirty_to_ = 0;  // empty when equal
  uint64_t buffer_generation_ = 0;
};

// Writes every handle's collected bytes to their files.
void file_flush_all();

// -1 when the file opens for reading; a folder or a missing file gives 0 silently,
// other failures log "Error N reading F" and give 0.
int file_readable(const std::string& name);
// The same, leaving the file open for reading in f when it is.
int file_readable(FileHandle& f, const std::string& name);
// 0 for an empty name, else file_readable.
int file_exists(const std::string& name);
// -1 when the file opens for reading and writing (a missing file is created, empty); else 0.
int file_writable(const std::string& name);
// -1 when a file can be created in the folder (probed with a fresh name, then removed).
int dir_writable(const std::string& folder);
// -1 when the path names an existing folder.
int path_is_dir(const std::string& path);
// -1 when the path begins at the root "/".
int is_rooted_path(const std::string& path);
// Creates a folder; 0 on success, else the system's failure code.
int makedir(const std::string& path);
// Writes the names matching a wildcard mask (kind 0 files, 16 folders, other
// kinds every entry) to the list file, each line ended by CR LF; an empty file
// when nothing matches.
void list_files(const std::string& mask, int kind, const std::string& list_file);
// Fills the array with the drive roots ("/" only); returns the count.
int logical_drives(std::vector<std::string>& roots);
// The volume label of a drive root (empty here), "<not ready>" when it cannot be queried.
std::string volume_label(const std::string& root);
// 1 when the drive holds a medium, else 0.
int drive_has_media(const std::string& root);
// -1 when the drive is removable, else 0.
int drive_is_removable(const std::string& root);

// Position p of the word and byte primitives: 1 or more a position, -1 or 0 the
// current position, any other value does nothing (reads give 0).
// The signed 16-bit word at p; 0 when nothing was read.
int readword(FileHandle& f, int64_t p);
// The byte at p (0-255); 0 when nothing was read.
int readbyte(FileHandle& f, int64_t p);
// Writes the low 16 bits of value at p, low byte first.
void writeword(FileHandle& f, int64_t p, int value);
// Writes two given bytes at p.
void writewordat(FileHandle& f, int64_t p, uint8_t low, uint8_t high);
// Writes one byte at p (the byte comes before the position).
void writebyte(FileHandle& f, int value, int64_t p);
// Opens the file for reading and gives the word at p (p of 1 or more); 0 on any failure.
int readwordfromfile(const std::string& name, int64_t p);
// Opens the file for reading and writing (created when missing) and writes the word at p (1 or more).
void writewordtofile(const std::string& name, int64_t p, int value);
// Reads a length word and maxlen one-character words at the current position.
std::string readwordstring(FileHandle& f, int maxlen);
// Writes a length word and maxlen one-character words (the text cut, the rest zero).
void writewordstring(FileHandle& f, int maxlen, const std::string& text);
// Reads a length word and maxlen bytes at the current position.
std::string readbytestring(FileHandle& f, int maxlen);
// Writes a length word and maxlen bytes (the text cut, the rest zero).
void writebytestring(FileHandle& f, int maxlen, const std::string& text);
// The decimal text of n with a leading blank for zero and positive values.
std::string signedstr(int n);
