#include "script/commands/commands_layer_reset.h"

#include "script/commands/audio_palette_commands.h"

void commands_layer_reset() { legacy_sounds_reset(); }
