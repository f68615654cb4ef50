#include "data/game_paths.h"

std::string game_prefix;
