#include "game/world/working_files.h"

#include <unistd.h>

#include "data/game_paths.h"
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
  EXPECT_FALSE(file_present(dir.file("tmp/playing.tmp/link.gen")));
  EXPECT_FALSE(file_present(dir.file("tmp/dt1.tmp")));
  EXPECT_FALSE(file_present(dir.file("tmp/linkdir")));
  EXPECT_TRUE(plat_is_dir(dir.file("tmp/playing.tmp")));
  EXPECT_EQ(read_text_file(dir.file("outside/precious")), "keep");
}

TEST_F(TempDirTest, FolderPackageLosesOnlyTheFilesThisRunMade) {
  plat_makedir(dir.file("game.rpgdir"));
  plat_makedir(dir.file("tmp"));
  // The user's own files, working-file names among them, were there before the game.
  const char* users[] = {"game.gen", "archinym.lmp", "notes.tmp", "song.bmd", "USER.TMP", "notes.txt"};
  for (const char* n : users) write_text_file(dir.file(std::string("game.rpgdir/") + n), "user");
  // This run makes two working files there and writes over one of the user's.
  for (const char* n : {"map0_map.tmp", "made.bmd", "notes.tmp"}) {
    note_working_file(dir.file(std::string("game.rpgdir/") + n));
    write_text_file(dir.file(std::string("game.rpgdir/") + n), "run");
  }
  write_text_file(dir.file("tmp/dt1.tmp"), "run");

  delete_working_files_in(dir.file("game.rpgdir"), dir.file("tmp"), true);
  for (const char* n : users) EXPECT_TRUE(file_present(dir.file(std::string("game.rpgdir/") + n))) << n;
  EXPECT_FALSE(file_present(dir.file("game.rpgdir/map0_map.tmp")));
  EXPECT_FALSE(file_present(dir.file("game.rpgdir/made.bmd")));
  EXPECT_FALSE(file_present(dir.file("tmp/dt1.tmp")));
  EXPECT_TRUE(created_working_files.empty());

  // A user's file of a name the run once made and deleted is not taken at the next game's end.
  write_text_file(dir.file("game.rpgdir/map0_map.tmp"), "user");
  delete_working_files_in(dir.file("game.rpgdir"), dir.file("tmp"), true);
  EXPECT_TRUE(file_present(dir.file("game.rpgdir/map0_map.tmp")));
}
