/*
 * Checks which package a start of the program picks, and which current folder and save file go
 * with it, against real files in a temporary folder. Before each test, SetUp lays out a games
 * folder and a program folder, and choose runs choose_package on the two. The tests go from
 * entries on the command line to a package named like the program, and then to folders that lose
 * their write permission one after the other.
 */
#include "game/package_choice.h"

#include <sys/stat.h>

#include "platform/platform.h"
#include "tests/support/test_support.h"

class PackageChoiceTest : public TempDirTest {
 protected:
  void SetUp() override {
    plat_makedir(dir.file("prog"));
    plat_makedir(dir.file("games"));
    write_text_file(dir.file("games/Quest.RPG"), "x");
    write_text_file(dir.file("games/notes.rpg.txt"), "x");
    plat_makedir(dir.file("games/open.rpgdir"));
    write_text_file(dir.file("games/open.rpgdir/ARCHINYM.LMP"), "open\n");
    plat_makedir(dir.file("games/plain"));
  }
  PackageChoice choose(std::vector<std::string> args, const std::string& prog_name = "game") {
    // The first entry of a command line is the place of the program's own name, so an empty one is
    // put there and the cases list only what a user would type.
    args.insert(args.begin(), "");
    return choose_package(args, dir.file("games"), dir.file("prog"), prog_name);
  }
};

TEST_F(PackageChoiceTest, ArgumentsInOrder) {
  // refused: the entries passed over, as typed (an empty one names nothing).
  struct Case {
    std::vector<std::string> args;
    bool found;
    std::string path;
    bool is_folder;
    std::vector<std::string> refused;
  } cases[] = {
      {{"Quest.RPG"}, true, "games/Quest.RPG", false, {}},           // any case of ".rpg"
      // ".rpg" inside a name is skipped
      {{"notes.rpg.txt", "Quest.RPG"}, true, "games/Quest.RPG", false, {"notes.rpg.txt"}},
      {{"open.rpgdir"}, true, "games/open.rpgdir", true, {}},        // a folder with "archinym.lmp"
      {{"plain", "Quest.RPG"}, false, "", false, {"plain"}},         // a folder without it ends the scan
      // empty and missing are skipped
      {{"missing.rpg", "", "Quest.RPG"}, true, "games/Quest.RPG", false, {"missing.rpg"}},
      {{}, false, "", false, {}},
  };
  for (const Case& c : cases) {
    PackageChoice got = choose(c.args);
    EXPECT_EQ(got.found, c.found) << (c.args.empty() ? "" : c.args[0]);
    std::vector<std::string> refused;
    for (const RefusedEntry& r : got.refused) refused.push_back(r.path);
    EXPECT_EQ(refused, c.refused);
    // A failed choice has no package to describe, so only the refused entries are compared for it.
    if (!c.found) continue;
    EXPECT_EQ(got.game_path, dir.file(c.path));
    EXPECT_TRUE(got.package_given);
    EXPECT_EQ(got.package_is_folder, c.is_folder);
    if (c.is_folder) {
      // A folder package needs no unpacking, so it is its own working folder.
      EXPECT_EQ(got.working_folder, got.game_path);
    }
  }
  EXPECT_EQ(choose({dir.file("games/Quest.RPG")}).game_path, dir.file("games/Quest.RPG")) << "absolute path";
}

// With no arguments the choice falls to the program's folder and a package with the program's
// name: "hero" has both a file and a folder, and the file wins, while "other" has only a folder.
TEST_F(PackageChoiceTest, PackageNamedLikeTheProgram) {
  write_text_file(dir.file("prog/hero.rpg"), "x");
  plat_makedir(dir.file("prog/hero.rpgdir"));
  write_text_file(dir.file("prog/hero.rpgdir/archinym.lmp"), "hero\n");
  plat_makedir(dir.file("prog/other.rpgdir"));
  write_text_file(dir.file("prog/other.rpgdir/archinym.lmp"), "other\n");
  write_text_file(dir.file("prog/game.rpg"), "x");

  EXPECT_EQ(choose({}, "hero").game_path, dir.file("prog/hero.rpg")) << ".rpg before .rpgdir";
  PackageChoice other = choose({}, "other");
  EXPECT_TRUE(other.package_is_folder);
  EXPECT_EQ(other.game_path, dir.file("prog/other.rpgdir"));
  EXPECT_FALSE(choose({}, "GAME").found) << "a program named game never plays itself";
  EXPECT_FALSE(choose({}, "nothing").found);
}

// Both choices prefer the package's own folder. When it is read-only, the current folder becomes
// the program's folder and then the documents folder, while the save file goes straight to the
// documents folder. The save keeps the package's base name, so Quest.RPG gives Quest.sav.
TEST_F(PackageChoiceTest, CurrentFolderAndSaveFile) {
  std::string pkg = dir.file("games/Quest.RPG");
  EXPECT_EQ(choose_current_folder(pkg, dir.file("prog"), dir.file("docs")), dir.file("games"));
  EXPECT_EQ(choose_save_file(pkg, dir.file("docs")), dir.file("games/Quest.sav"));
  EXPECT_EQ(choose_save_file(dir.file("games/open.rpgdir"), dir.file("docs")), dir.file("games/open.sav"));
  EXPECT_TRUE(read_file(dir.file("games/writetest.tmp")).empty());
  // An empty probe left on disk would pass the check above, so the folder's names are searched as
  // well.
  std::vector<PlatDirEntry> ents;
  plat_list_dir(dir.file("games"), ents);
  for (const PlatDirEntry& e : ents) EXPECT_EQ(e.name.find("writetest"), std::string::npos) << "probe left behind";

  if (geteuid() == 0) GTEST_SKIP() << "root can write into read-only folders";
  chmod(dir.file("games").c_str(), 0555);
  EXPECT_EQ(choose_current_folder(pkg, dir.file("prog"), dir.file("docs")), dir.file("prog"));
  EXPECT_EQ(choose_save_file(pkg, dir.file("docs")), dir.file("docs/Quest.sav"));
  chmod(dir.file("prog").c_str(), 0555);
  EXPECT_EQ(choose_current_folder(pkg, dir.file("prog"), dir.file("docs")), dir.file("docs"));
  // Deleting a file needs write permission on its folder, so the modes go back before the fixture
  // ends.
  chmod(dir.file("games").c_str(), 0755);
  chmod(dir.file("prog").c_str(), 0755);
}
