/*
 * Tests screenshots taken with F12 by feeding key states to poll_keys and looking at the files
 * that result. A fresh press or repeat pulse writes a numbered picture to the current folder;
 * polls with the key merely held put shots in a temporary folder. A later repeat pulse moves those
 * shots out, and a release deletes them. The search number, the pending list and the key state are
 * globals that carry over between polls, so the order of polls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "gfx/bmp.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class Screenshots : public TempDirTest {
 protected:
  TestGraphics graphics;
  // These globals outlive a test, so they are reset here and again in the destructor; a leftover
  // number or hold count would change which file the next press writes.
  Screenshots() {
    game_path = "/somewhere/mygame.rpg";
    temp_folder = dir.file("tmp") + "/";
    plat_makedir(dir.file("tmp"));
    next_screenshot_number = 0;
    pending_screenshots.clear();
    input_reset_state();  // F12's hold count decides between a shot kept and one held back
  }
  ~Screenshots() override {
    game_path.clear();
    temp_folder.clear();
    pending_screenshots.clear();
    next_screenshot_number = 0;
    input_reset_state();
  }
  // One poll of the keys with F12 pressed (3), held (1) or up (0).
  void poll(int f12) {
    // Queues exactly one key state for the poll that follows, so one call here is one step in
    // time.
    test_backend.key_polls.push_back(f12 ? std::map<int, int>{{SC_F12, f12}} : std::map<int, int>{});
    poll_keys();
  }
  std::vector<std::string> files_in(const std::string& folder) {
    std::vector<PlatDirEntry> entries;
    plat_list_dir(folder, entries);
    std::vector<std::string> names;
    // The temporary folder lies inside the listed one and debug logs may appear there too, so both
    // are left out. Names are sorted because a directory listing has no fixed order.
    for (const auto& e : entries)
      if (e.name != "tmp" && e.name != "." && e.name != ".." && e.name.rfind("g_debug", 0) != 0)
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Screenshots, ATapTakesTheFirstFreeNumber) {
  // A number is taken whatever the extension: the .bmp uses 0000 and the .png 0001, so the shot
  // becomes 0002.
  write_file("mygame0000.bmp", {1});
  write_file("mygame0001.png", {1});
  rectangle_page(0, 0, 320, 200, 5, view_page);
  poll(3);
  ASSERT_TRUE(file_present("mygame0002.bmp"));
  std::vector<uint8_t> b = read_file("mygame0002.bmp");
  // The headers and 256 four-byte colours take 14 + 40 + 1024 = 1078 bytes, so byte 1078 is the
  // first pixel; 320 * 200 pixels follow at one byte each.
  ASSERT_EQ(b.size(), 14u + 40 + 1024 + 64000);
  EXPECT_EQ(b[1078], 5);
  EXPECT_EQ(read_file("mygame0000.bmp").size(), 1u);
}

TEST_F(Screenshots, AfterAReleaseTheSearchStartsAgain) {
  poll(3);
  poll(0);
  // Number 0 is free again, and the press after a release finds it because the search went back to
  // 0.
  std::remove("mygame0000.bmp");
  poll(3);
  EXPECT_EQ(files_in("."), (std::vector<std::string>{"mygame0000.bmp"}));
  poll(3);  // a repeat pulse without a release: the next number
  EXPECT_EQ(files_in("."), (std::vector<std::string>{"mygame0000.bmp", "mygame0001.bmp"}));
}

TEST_F(Screenshots, ShotsDuringTheRepeatDelayAreKeptOnlyWhenRepeatingStarts) {
  poll(3);
  poll(1);
  poll(1);
  EXPECT_EQ(files_in(temp_folder).size(), 2u);
  poll(0);  // released before repeating: the held shots go
  EXPECT_TRUE(files_in(temp_folder).empty());
  EXPECT_EQ(files_in("."), (std::vector<std::string>{"mygame0000.bmp"}));

  poll(3);  // searches from 0 again: 0001
  poll(1);  // 0002 held in the temporary folder
  poll(3);  // repeat pulse: 0003 here, and 0002 moves here
  EXPECT_TRUE(files_in(temp_folder).empty());
  EXPECT_EQ(files_in("."), (std::vector<std::string>{"mygame0000.bmp", "mygame0001.bmp", "mygame0002.bmp",
                                                     "mygame0003.bmp"}));
}

TEST_F(Screenshots, NoFreeNumberWritesNothing) {
  write_file("mygame9999.jpg", {7});
  // The search begins at the last four-digit number, which the .jpg occupies, so it ends without
  // wrapping round to 0000.
  next_screenshot_number = 9999;
  LogCapture log;
  poll(3);
  EXPECT_TRUE(log.contains("screenshot_save: no free screenshot number for mygame"));
  EXPECT_EQ(files_in("."), (std::vector<std::string>{"mygame9999.jpg"}));
}

TEST_F(Screenshots, ABackendThatSavesItselfAndTheDefaultName) {
  game_path.clear();
  // The backend reports that it saved the picture, so no file is written here. It is handed a name
  // without extension, built on a fixed default because the game path is empty.
  test_backend.screenshot_result = 1;
  poll(3);
  EXPECT_EQ(test_backend.screenshots, (std::vector<std::string>{"veldaris0000"}));
  EXPECT_TRUE(files_in(".").empty());
}

}  // namespace
