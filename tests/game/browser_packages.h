// Two packages for the browser's tests in play: the demo ("Demo Quest") and
// the demo again under the title "Another Quest", which sorts first.
#pragma once

#include <string>

// Writes demo.rpg and other.rpg into the folder.
void write_browser_packages(const std::string& folder);
