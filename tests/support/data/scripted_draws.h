// The tests' draws of the one random generator, in order.
#pragma once

#include <initializer_list>
#include <vector>

// While it lives, each random_unit gives the next of these values. A draw past
// the last fails the test (and gives 0); so does, at its end, a draw left over.
// The source before it comes back at its end. One at a time.
class ScriptedDraws {
 public:
  ScriptedDraws(std::initializer_list<double> draws);
  explicit ScriptedDraws(std::vector<double> draws);
  ~ScriptedDraws();
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;
  int drawn() const;
};
