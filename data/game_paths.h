// Paths of the open game that many modules build file names from.
#pragma once

#include <string>

// The working folder plus the package's lump prefix: lump files are game_prefix + ".gen" and so on.
extern std::string game_prefix;
