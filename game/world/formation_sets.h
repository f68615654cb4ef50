// Formation sets: the package's ".efs" records, each a battle frequency and
// twenty formation slots (formation + 1, 0 empty).
#pragma once

constexpr int EFS_WORDS = 25;
constexpr int EFS_SLOTS = 20;

// A formation of formation set `set` at random; -1 when every slot is empty.
int choose_random_formation(int set);
