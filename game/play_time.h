// The play time kept in the general data.
#pragma once

// Every loop pass: counts one second when at least one has passed since the last count.
void update_playtime();
