/*
 * Keeps one shared string; clearing it leaves nothing to show.
 */
#include "game/world/shown_value.h"

std::string shown_value_text;

void shown_value_reset() { shown_value_text.clear(); }
