// Outside programs: found on PATH, run with their arguments as given, their
// exit status returned.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

TEST_F(TempDirTest, ProgramsOnPathRunWithTheirStatus) {
  plat_makedir(dir.file("a"));
  plat_makedir(dir.file("b"));
  write_text_file(dir.file("a/tool"), "not executable");
  // Exits 3 only if both arguments arrive whole and unexpanded; splitting at the space or running
  // $(x) would give 4.
  write_text_file(dir.file("b/tool"), "#!/bin/sh\n[ \"$1\" = 'one two' ] && [ \"$2\" = '$(x);' ] && exit 3\nexit 4\n");
  chmod(dir.file("b/tool").c_str(), 0700);
  std::string old_path = plat_getenv("PATH");
  // The leading and doubled colons make empty PATH entries, which must not hinder the search;
  // a/tool comes first but is not executable, so b/tool wins.
  setenv("PATH", (":" + dir.file("a") + "::" + dir.file("b")).c_str(), 1);
  std::string tool = plat_find_on_path("tool");
  std::string relative = plat_find_on_path("b/tool");
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(tool, dir.file("b/tool")) << "the first executable one";
  EXPECT_EQ(relative, "") << "only plain names are looked for";
  EXPECT_EQ(plat_run_program(tool, {"one two", "$(x);"}), 3);
  EXPECT_EQ(plat_run_program(tool, {}), 4);
  // -1 marks a program that could not be run, apart from the 0 to 255 of a real exit status.
  EXPECT_EQ(plat_run_program(dir.file("a/tool"), {}), -1);
  EXPECT_EQ(plat_run_program(dir.file("none"), {}), -1);
}

}  // namespace
