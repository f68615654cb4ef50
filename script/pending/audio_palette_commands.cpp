// Stand-in until this command family is built: it owns no id.
#include "script/command_families.h"

bool audio_palette_commands(int) { return false; }
