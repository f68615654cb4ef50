/*
 * Clears the legacy sound state, then has the plotstring commands reset theirs.
 */
#include "script/commands/commands_layer_reset.h"

#include "script/commands/audio_palette_commands.h"
#include "script/commands/plotstring_commands.h"

void commands_layer_reset() {
  legacy_sounds_reset();
  plotstring_commands_reset();
}
