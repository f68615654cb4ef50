// A known game state for the tests of the package loop, the title and the
// tick: the test backend's pages, zeroed game arrays, default controls, no
// waiting in fades, and a trace of the steps taken. Everything is put back
// when the fixture ends.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

class PlayTest : public TempDirTest {
 protected:
  PlayTest();
  ~PlayTest() override;
  std::vector<std::string> trace;
  // The trace without the steps every tick takes before the game's own steps.
  static std::vector<std::string> without(const std::vector<std::string>& steps, const std::vector<std::string>& drop);

 private:
  TestGraphics graphics_;
};

// A PlayTest that opens packages as the program does, with a temporary and a
// documents folder of its own; the command line, the current folder and the
// script error level are put back when it ends.
class PackageOpenTest : public PlayTest {
 protected:
  PackageOpenTest();
  ~PackageOpenTest() override;
  // Opens the package given as the command line's one argument; the first
  // package of a run remembers the error level the command line left.
  void open(const std::string& package, bool first = true);

 private:
  int saved_errlvl_ = 0;
};
