#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/records.h"

int record_buffer[RECORD_BUFFER_INTS];
RecordIOState record_io_state;

static RecordPageHook record_page_hook = nullptr;

void set_record_page_hook(RecordPageHook hook) { record_page_hook = hook; }

void record_buffer_setup(std::span<int> buffer, int record_size, int target_page) {
  if (record_size < 1) {
    debug("record_buffer_setup: bad record size " + std::to_string(record_size));
    record_size = 0;  // the loads and stores refuse it
  }
  record_io_state.buffer = buffer;
  record_io_state.record_size = record_size;
  record_io_state.target_page = target_page;
  RecordPage page;
  if (target_page >= 0 && record_page_hook) record_page_hook(target_page, "record_buffer_setup", true, page);
}

// The byte offset of record r, or -1 (logged) when r or the size is unusable.
static int64_t record_offset(const char* routine, int r) {
  if (record_io_state.record_size < 1) {
    debug(std::string(routine) + ": bad record size " + std::to_string(record_io_state.record_size));
    return -1;
  }
  if (r < 0) {
    debug(std::string(routine) + ": bad record " + std::to_string(r));
    return -1;
  }
  return static_cast<int64_t>(r) * record_io_state.record_size;
}

// The page's pixel for byte k of a record placed from row y; none past the page.
static uint8_t* page_byte(const RecordPage& page, int y, size_t k) {
  size_t w = static_cast<size_t>(page.w);
  size_t row = static_cast<size_t>(y) + k / w;
  if (row >= static_cast<size_t>(page.h)) return nullptr;
  return page.image + row * static_cast<size_t>(page.pitch) + k % w;
}

// The target page, or false (logged) when it is bad or y is off the page.
static bool target_frame(const char* routine, int y, RecordPage& page) {
  if (!record_page_hook || !record_page_hook(record_io_state.target_page, routine, false, page)) return false;
  if (!page.image || page.w < 1) return false;
  if (y < 0 || y >= page.h) {
    debug(std::string(routine) + ": row " + std::to_string(y) + " is off the page");
    return false;
  }
  return true;
}

// Logs a record that does not fit in the int buffer; the rest is cut.
static void check_buffer_room(const char* routine, size_t bytes) {
  size_t room = record_io_state.buffer.size() * 2;
  if (bytes > room)
    debug(std::string(routine) + ": record of " + std::to_string(bytes) + " bytes will not fit in " +
          std::to_string(record_io_state.buffer.size()) + " element buffer");
}

void record_buffer_load(const std::string& name, int r, int y) {
  int64_t offset = record_offset("record_buffer_load", r);
  if (offset < 0 || !file_readable(name)) return;
  FileHandle f(name, FILE_READ);
  if (!f.is_open() || !f.seek(offset + 1)) return;
  size_t size = static_cast<size_t>(record_io_state.record_size);
  std::vector<uint8_t> data(size);
  f.read_fill(data.data(), size);  // past the end: zeros

  if (record_io_state.target_page < 0) {
    check_buffer_room("record_buffer_load", size);
    size_t n = std::min(size, record_io_state.buffer.size() * 2);
    for (size_t k = 0; k < n; ++k) int_array_set_byte(record_io_state.buffer, static_cast<long>(k), data[k]);
    return;
  }
  RecordPage page;
  if (!target_frame("record_buffer_load", y, page)) return;
  for (size_t k = 0; k < size; ++k) {
    uint8_t* pixel = page_byte(page, y, k);
    if (!pixel) break;
    *pixel = data[k];
  }
}

// The first size bytes of the buffer's words, low byte first; zeros past its end.
static std::vector<uint8_t> buffer_bytes(size_t size) {
  std::vector<uint8_t> data(size, 0);
  std::span<const int> words = record_io_state.buffer;
  size_t whole = std::min(size / 2, words.size());
  for (size_t i = 0; i < whole; ++i) {
    data[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    data[2 * i + 1] = static_cast<uint8_t>((words[i] >> 8) & 0xFF);
  }
  if (size % 2 && size / 2 < words.size()) data[size - 1] = static_cast<uint8_t>(words[size / 2] & 0xFF);
  return data;
}

// Writes the bytes at the offset of the file, when it can be written.
static void store_bytes(const std::string& name, int64_t offset, const std::vector<uint8_t>& data, int r) {
  if (!file_writable(name)) return;
  FileHandle f(name, FILE_READWRITE);
  if (!f.is_open() || !f.seek(offset + 1) || !f.write(data.data(), data.size()))
    debug("record_buffer_store: could not write record " + std::to_string(r) + " to " + name);
}

void record_buffer_store_records(const std::string& name, int r, int count) {
  int64_t offset = record_offset("record_buffer_store", r);
  if (offset < 0 || count < 1) return;
  if (record_io_state.target_page >= 0) {
    debug("record_buffer_store_records: a page target holds one record");
    return;
  }
  size_t size = static_cast<size_t>(record_io_state.record_size) * static_cast<size_t>(count);
  check_buffer_room("record_buffer_store", size);
  store_bytes(name, offset, buffer_bytes(size), r);
}

void record_buffer_store(const std::string& name, int r, int y) {
  int64_t offset = record_offset("record_buffer_store", r);
  if (offset < 0) return;
  size_t size = static_cast<size_t>(record_io_state.record_size);
  std::vector<uint8_t> data(size, 0);  // bytes past the buffer or page stay 0
  if (record_io_state.target_page < 0) {
    check_buffer_room("record_buffer_store", size);
    data = buffer_bytes(size);
  } else {
    RecordPage page;
    if (!target_frame("record_buffer_store", y, page)) return;
    for (size_t k = 0; k < size; ++k) {
      const uint8_t* pixel = page_byte(page, y, k);
      if (!pixel) break;
      data[k] = *pixel;
    }
  }
  store_bytes(name, offset, data, r);
}
