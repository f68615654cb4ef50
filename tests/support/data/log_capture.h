// The tests' capture of the debug log.
#pragma once

#include <string>
#include <vector>

// Collects every debug-log line while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const;
  bool contains(const std::string& part) const;  // some line holds this text
  void clear();
};
