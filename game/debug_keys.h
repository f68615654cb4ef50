// The debug keys of play (F-keys and Ctrl combinations).
#pragma once

// Once per tick unless the package turns them off (gen 101 bit 8).
void debug_keys();
