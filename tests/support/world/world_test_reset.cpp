/*
 * Each function also calls its slices counterpart, so one call covers both parts.
 */
#include "tests/support/world/world_test_reset.h"

#include "game/world/party.h"
#include "game/world/world_reset.h"
#include "tests/support/slices/slices_test_reset.h"

void world_layers_reset() {
  world_reset();
  slices_layers_reset();
}

void world_hooks_reset() {
  slices_hooks_reset();
  set_name_hero_hook(nullptr);
}
