// Learning spells outside a level-up: from items and scripts.
#pragma once

// Teaches the hero in the party slot every spell of its definition that is
// {spell (attack id + 1), condition}, into the matching empty places of its
// lists; 1 when at least one was learnt, else 0. An empty or bad slot is
// logged and gives 0.
int trylearn(int slot, int spell, int condition);
