// The record buffer loading into and storing from a video page, as start-up connects it.
#include "gfx/record_pages.h"

#include <gtest/gtest.h>

#include "data/records.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

using RecordPages = TempDirTest;

TEST_F(RecordPages, RecordBufferPageTarget) {
  record_pages_install();
  int page = page_new(10, 4);
  ASSERT_GE(page, 0);
  Frame* frame = page_frame(page, "test");
  std::vector<uint8_t> counting(100);
  for (int i = 0; i < 100; ++i) counting[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  write_file("pic.bin", counting);

  record_buffer_setup({}, 25, page);
  EXPECT_EQ(clip_rect.frame, frame);
  record_buffer_load("pic.bin", 1, 1);  // bytes 25-49 from row 1: rows 1, 2 and half of 3
  EXPECT_EQ(frame->image[1 * frame->pitch], 25);
  EXPECT_EQ(frame->image[2 * frame->pitch + 9], 44);
  EXPECT_EQ(frame->image[3 * frame->pitch + 4], 49);
  EXPECT_EQ(frame->image[3 * frame->pitch + 5], 0);
  EXPECT_EQ(frame->image[0], 0);

  record_buffer_setup({}, 64, page);  // longer than the page holds from row 2
  record_buffer_load("pic.bin", 0, 2);
  EXPECT_EQ(frame->image[3 * frame->pitch + 9], 19);
  record_buffer_store("out.bin", 0, 2);
  std::vector<uint8_t> out = read_file("out.bin");
  ASSERT_EQ(out.size(), 64u);
  EXPECT_EQ(out[19], 19);
  EXPECT_EQ(out[20], 0);  // past the page

  LogCapture log;
  record_buffer_load("pic.bin", 0, 4);  // row 4 is off the page
  EXPECT_TRUE(log.contains("off the page"));
  page_free(page);
}
