/*
 * Points the debug log's hook at a function that appends to one file-wide vector. Instances share
 * it, so a new LogCapture drops the lines of an earlier one, and the end of either leaves no hook
 * set.
 */
#include "tests/support/data/log_capture.h"

#include "data/debug_log.h"

static std::vector<std::string> captured;
static void capture_hook(const std::string& line, bool) { captured.push_back(line); }

LogCapture::LogCapture() {
  captured.clear();
  set_debug_log_hook(capture_hook);
}
LogCapture::~LogCapture() { set_debug_log_hook(nullptr); }
const std::vector<std::string>& LogCapture::lines() const { return captured; }
bool LogCapture::contains(const std::string& part) const {
  for (const std::string& l : captured)
    if (l.find(part) != std::string::npos) return true;
  return false;
}
void LogCapture::clear() { captured.clear(); }
