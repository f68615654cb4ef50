// The upgrade's report of its steps: each step is one debug-log line and one
// line of text in a band of the shown page, drawn and presented at once
// because the upgrade runs at start-up, outside any tick loop.
#pragma once

#include <string>

struct UpgradeLogArea {
  int x = 0;       // cursor, pixels
  int y = 0;
  int top = 0;     // the band
  int height = 0;
  int colour = 0;  // fill of the band (a master-palette index)
  int ready = 0;   // -1 once the band is set up for the current upgrade
};
extern UpgradeLogArea upgrade_log_area;
// Program start and tests: the band as before any upgrade.
void upgrade_log_reset();

// Reports one upgrade step; the first of an upgrade clears the band and
// announces the upgrade.
void rpgfix(const std::string& text);
// Sets the band up: cursor at its top left, the band filled (not presented).
void upgrade_log_area_init(int top, int height, int colour);
// Prints the text at the start of a fresh line.
void upgrade_log_line(const std::string& text);
// Prints the text at the cursor, wrapping before it and scrolling the band when full.
void upgrade_log_print(const std::string& text);
