// Boxes in the fifteen UI styles.
#pragma once

// A box of style 1..15 centred on (x, y), w by h, on a page.
void centerbox(int x, int y, int w, int h, int style, int page);
