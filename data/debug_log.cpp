#include "data/debug_log.h"

#include <cstdio>

#include "platform/platform.h"

std::string log_folder;

static bool log_important = false;
static bool log_too_much = false;
static DebugLogHook log_hook = nullptr;

static constexpr long LOG_LIMIT = 2097152;

static std::string log_path() { return plat_path_join(log_folder, "g_debug.txt"); }

void set_debug_log_hook(DebugLogHook hook) { log_hook = hook; }
bool debug_log_is_important() { return log_important; }

static void write_line(const std::string& text, bool important) {
  if (log_hook) log_hook(text, important);
  FILE* f = std::fopen(log_path().c_str(), "ab");
  if (!f) return;
  std::fseek(f, 0, SEEK_END);
  long len = std::ftell(f);
  if (len <= LOG_LIMIT) {
    log_too_much = false;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputs("\r\n", f);
  } else if (!log_too_much) {
    std::fputs("too much debug() output, not printing any more messages\r\n", f);
    log_too_much = true;
  }
  std::fclose(f);
}

void debug(const std::string& text) {
  log_important = true;
  write_line(text, true);
}

void debug_minor(const std::string& text) { write_line(text, false); }

void end_debug_log() {
  if (!log_important) std::remove(log_path().c_str());
  log_important = false;
}

void archive_debug_log() {}
void fatal_error(const std::string& text) { debug("fatal error:" + text); }
void notice_box(const std::string&) {}
void press_any_key_box(const std::string&) {}
