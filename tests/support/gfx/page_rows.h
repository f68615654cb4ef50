// Rows of a page's pixels for expected-picture checks in tests.
#pragma once

#include <string>
#include <vector>

// The pixels of a video page in a rectangle as one text per row (see frame_rows).
std::vector<std::string> page_rows(int page, int x, int y, int w, int h);
