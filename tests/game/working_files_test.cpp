/*
 * Runs delete_working_files_in on real files and links under a temporary folder, then checks what
 * is gone and what is left. The first argument is the playing folder, the second the folder for
 * temporary files. The last one decides how the playing folder is treated: with false demo.gen is
 * deleted from it, with true game.gen stays.
 */
#include "game/working_files.h"

#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/test_support.h"

TEST_F(TempDirTest, DeletesWorkingFilesButNeverFollowsLinksOrUserFiles) {
  plat_makedir(dir.file("tmp"));
  plat_makedir(dir.file("tmp/playing.tmp"));
  plat_makedir(dir.file("outside"));
  write_text_file(dir.file("outside/precious"), "keep");
  write_text_file(dir.file("tmp/playing.tmp/demo.gen"), "x");
  write_text_file(dir.file("tmp/dt1.tmp"), "x");
  ASSERT_EQ(symlink(dir.file("outside/precious").c_str(), dir.file("tmp/playing.tmp/link.gen").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("outside").c_str(), dir.file("tmp/linkdir").c_str()), 0);

  delete_working_files_in(dir.file("tmp/playing.tmp"), dir.file("tmp"), false);
  EXPECT_FALSE(file_present(dir.file("tmp/playing.tmp/demo.gen")));
  // The link's target still exists, as the last check shows, so a false here means the link itself
  // is gone, even if the check follows links.
  EXPECT_FALSE(file_present(dir.file("tmp/playing.tmp/link.gen")));
  EXPECT_FALSE(file_present(dir.file("tmp/dt1.tmp")));
  EXPECT_FALSE(file_present(dir.file("tmp/linkdir")));
  EXPECT_TRUE(plat_is_dir(dir.file("tmp/playing.tmp")));
  EXPECT_EQ(read_text_file(dir.file("outside/precious")), "keep");
}

TEST_F(TempDirTest, FolderPackageKeepsItsOwnLumps) {
  plat_makedir(dir.file("game.rpgdir"));
  plat_makedir(dir.file("tmp"));
  // USER.TMP stays while map0_map.tmp goes, so a match on the ending that ignores case would fail
  // this test.
  for (const char* n : {"game.gen", "archinym.lmp", "map0_map.tmp", "song.bmd", "notes.txt", "USER.TMP"})
    write_text_file(dir.file(std::string("game.rpgdir/") + n), "x");
  delete_working_files_in(dir.file("game.rpgdir"), dir.file("tmp"), true);
  EXPECT_TRUE(file_present(dir.file("game.rpgdir/game.gen")));
  EXPECT_TRUE(file_present(dir.file("game.rpgdir/archinym.lmp")));
  EXPECT_TRUE(file_present(dir.file("game.rpgdir/notes.txt")));
  EXPECT_TRUE(file_present(dir.file("game.rpgdir/USER.TMP")));
  EXPECT_FALSE(file_present(dir.file("game.rpgdir/map0_map.tmp")));
  EXPECT_FALSE(file_present(dir.file("game.rpgdir/song.bmd")));
}
