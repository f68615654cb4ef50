// A package folder played in place is upgraded through a copy: the upgrade
// works on copies of its files in the temporary folder, and afterwards only
// the files whose bytes changed go back, each written whole under a new name
// and renamed over the old one, so that a failure never leaves a lump cut short.
#pragma once

#include <string>

// Copies the regular files of the working folder into a fresh folder in the
// temporary folder and points working_folder and game_prefix at it. False
// (logged, paths unchanged) when the copy cannot be made.
bool staging_begin();
// Puts the paths back and brings every changed, new or removed file of the
// copy into the package folder; then removes the copy.
void staging_commit();
