// Tests: a record of the steps the package loop, the title and the tick take,
// in order. Off (no cost beyond one test) unless a test points it at a list.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string>* call_trace;

// Appends the step's name when a trace is being kept.
inline void trace_step(const char* name) {
  if (call_trace) call_trace->emplace_back(name);
}
