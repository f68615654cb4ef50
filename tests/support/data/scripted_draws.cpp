/*
 * Replaces the random source with one that hands out a fixed list from file-wide state. The active
 * flag catches a nested instance, which would overwrite the outer one's list and position.
 */
#include "tests/support/data/scripted_draws.h"

#include <gtest/gtest.h>

#include "data/util.h"

namespace {

std::vector<double> scripted;
size_t next_draw = 0;
bool active = false;
RandomSource outer = nullptr;  // the source before, put back at the end

double scripted_draw() {
  if (next_draw >= scripted.size()) {
    ADD_FAILURE() << "random draw " << next_draw + 1 << " of only " << scripted.size() << " scripted";
    // Counted although nothing was scripted, so drawn() includes it and the destructor's check for
    // leftover draws still passes.
    ++next_draw;
    return 0.0;
  }
  return scripted[next_draw++];
}

}  // namespace

ScriptedDraws::ScriptedDraws(std::initializer_list<double> draws) : ScriptedDraws(std::vector<double>(draws)) {}

ScriptedDraws::ScriptedDraws(std::vector<double> draws) {
  EXPECT_FALSE(active) << "ScriptedDraws inside another";
  active = true;
  scripted = std::move(draws);
  next_draw = 0;
  outer = random_source_in_use();
  set_random_source(scripted_draw);
}

// The leftover check compares with >= because draws past the end have already failed the test.
ScriptedDraws::~ScriptedDraws() {
  EXPECT_GE(next_draw, scripted.size()) << "only " << next_draw << " of " << scripted.size() << " scripted draws drawn";
  set_random_source(outer);
  active = false;
}

int ScriptedDraws::drawn() const { return static_cast<int>(next_draw); }
